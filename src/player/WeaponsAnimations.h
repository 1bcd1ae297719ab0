/*
 * Declares the component that holds a weapon's clip names, sounds, volumes and motion settings
 * next to the methods that play them and report their lengths. Content supplies most of the data
 * through the authored list, while the weapon handle and the motion state are left out of it.
 * Clips are named by strings and sounds are held as shared pointers, so a reload step is a name
 * paired with a sound. Awake has to run first, because it fills in the weapon handle.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <memory>
#include <string>

namespace tf {

// Forward declarations are enough here because the class uses these types only inside Handle or as
// a pointer. Code that reaches into them must include their own headers.
class ClipPlayer;
class PlayerAudioManager;
class WeaponBehaviour;

// A weapon's clips with their sounds (shot, draw, hide, reload steps, grenade pin and throw),
// their lengths for the weapon's timed sequences, and the procedural motion: walking bob,
// running pose and sway, and the return to rest.
class WeaponsAnimations final : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Not in the authored list below, so content can't set it; Awake looks it up.
    engine::Handle<WeaponBehaviour> weapon;
    engine::Handle<PlayerAudioManager> audioManager;
    engine::Handle<ClipPlayer> weaponAnimation;
    bool fire = true;
    std::string shot = "Fire";
    // Has the same default as shot, so unless content names a separate clip, an aimed shot and an
    // unaimed one use the same name.
    std::string aimedShot = "Fire";
    std::string pull = "Pull";
    // Like each Clip here, this is null until content assigns one, so code must test it before
    // use. Several weapons may share one loaded clip, which lives as long as its last holder.
    Clip shotSound;
    float shotVolume = 0.5f;
    Clip pullSound;
    float pullVolume = 1;
    bool drawHide = true;
    bool drawAni = true;
    std::string drawAnim = "Draw";
    bool hideAni = true;
    engine::Vector3 hidePos{0, 0, 0};
    engine::Vector3 hideAngle{0, 0, 0};
    float hideWeaponTime = 0.3f;
    std::string hideAnim = "Hide";
    Clip drawSound;
    Clip hideSound;
    float drawVolume = 0.3f;
    float hideVolume = 0.3f;
    // A switch, unlike its neighbours: normalReload, completeReload, startReload, insert and
    // stopReload are clip names, not flags.
    bool reload = true;
    std::string normalReload = "Reload";
    std::string completeReload = "CompleteReload";
    Clip normalReloadSound;
    Clip completeReloadSound;
    // The only reload volume declared: there is no separate level for the normal, complete, start,
    // insert or stop sound.
    float reloadVolume = 0.5f;
    std::string startReload = "Start";
    std::string insert = "Insert";
    std::string stopReload = "Stop";
    Clip startReloadSound;
    Clip insertSound;
    Clip stopReloadSound;
    engine::Handle<engine::Object> moveAnimations;
    std::string runAnimationName = "SwayAnimation";
    float animSpeed = 10;
    engine::Vector3 runningPos{0, 0, 0};
    engine::Vector3 runningRot{0, 0, 0};
    float animScale = 10;
    // This value and the two after it are working state. They are missing from the authored list,
    // so they start from these defaults and not from content.
    float yVelocity = 0;
    float angle = 0;
    bool isReloading = false;

    // Ties each content key to its member. A new setting needs an entry here as well as a
    // declaration, or content has no way to set it. Renaming a member leaves the quoted key as it
    // is, and changing the key breaks content that uses the old one.
    static constexpr auto fields = engine::authored(
        engine::field("audioManager", &WeaponsAnimations::audioManager),
        engine::field("weaponAnimation", &WeaponsAnimations::weaponAnimation),
        engine::field("fire", &WeaponsAnimations::fire), engine::field("shot", &WeaponsAnimations::shot),
        engine::field("aimedShot", &WeaponsAnimations::aimedShot), engine::field("pull", &WeaponsAnimations::pull),
        engine::field("shotSound", &WeaponsAnimations::shotSound),
        engine::field("shotVolume", &WeaponsAnimations::shotVolume),
        engine::field("pullSound", &WeaponsAnimations::pullSound),
        engine::field("pullVolume", &WeaponsAnimations::pullVolume),
        engine::field("drawHide", &WeaponsAnimations::drawHide), engine::field("drawAni", &WeaponsAnimations::drawAni),
        engine::field("drawAnim", &WeaponsAnimations::drawAnim), engine::field("hideAni", &WeaponsAnimations::hideAni),
        engine::field("hidePos", &WeaponsAnimations::hidePos),
        engine::field("hideAngle", &WeaponsAnimations::hideAngle),
        engine::field("hideWeaponTime", &WeaponsAnimations::hideWeaponTime),
        engine::field("hideAnim", &WeaponsAnimations::hideAnim),
        engine::field("drawSound", &WeaponsAnimations::drawSound),
        engine::field("hideSound", &WeaponsAnimations::hideSound),
        engine::field("drawVolume", &WeaponsAnimations::drawVolume),
        engine::field("hideVolume", &WeaponsAnimations::hideVolume),
        engine::field("reload", &WeaponsAnimations::reload),
        engine::field("normalReload", &WeaponsAnimations::normalReload),
        engine::field("completeReload", &WeaponsAnimations::completeReload),
        engine::field("normalReloadSound", &WeaponsAnimations::normalReloadSound),
        engine::field("completeReloadSound", &WeaponsAnimations::completeReloadSound),
        engine::field("reloadVolume", &WeaponsAnimations::reloadVolume),
        engine::field("startReload", &WeaponsAnimations::startReload),
        engine::field("insert", &WeaponsAnimations::insert),
        engine::field("stopReload", &WeaponsAnimations::stopReload),
        engine::field("startReloadSound", &WeaponsAnimations::startReloadSound),
        engine::field("insertSound", &WeaponsAnimations::insertSound),
        engine::field("stopReloadSound", &WeaponsAnimations::stopReloadSound),
        engine::field("moveAnimations", &WeaponsAnimations::moveAnimations),
        engine::field("runAnimationName", &WeaponsAnimations::runAnimationName),
        engine::field("animSpeed", &WeaponsAnimations::animSpeed),
        engine::field("runningPos", &WeaponsAnimations::runningPos),
        engine::field("runningRot", &WeaponsAnimations::runningRot),
        engine::field("animScale", &WeaponsAnimations::animScale));

    // Finds the weapon on the same object.
    void Awake() override;

    // The caller passes the aiming state in, matching the two clip names shot and aimedShot.
    void PlayShotAnimation(bool aiming);
    void PlayDrawAnimation();
    void PlayHideAnimation();
    void StopReload();
    // Takes the same isEmpty flag as GetReloadTime; pass the same value to both, so that the time
    // waited belongs to the reload being played.
    void PlayReloadAnimation(bool isEmpty);
    void PlayStartReload();
    void PlayInsert();
    void PlayStopReload();
    void PullGrenadeAnimation();
    void ThrowGrenadeAnimation();
    void MoveAnimations();
    void ReturnToOrigin();

    // The length queries are const: asking for a time starts no clip and changes no state, so a
    // caller may ask before or after the matching Play call.
    float GetReloadTime(bool isEmpty) const;
    float GetStartReloadTime() const;
    float GetInsertTime() const;
    float GetStopReloadTime() const;
    float GetDrawTime() const;
    float GetHideTime() const;
    float GetPullTime() const;
    float GetThrowTime() const;

private:
    void StopCurrent();
    float ClipLength(const std::string& clip) const;
    // Takes the clip name and the sound together, the pairing in which startReload, insert and
    // stopReload are declared. The sound comes by reference, so the shared pointer isn't copied
    // for the call.
    void PlayReloadStep(const std::string& clip, const Clip& sound);
    void WalkingBob(float speed);
    void StopRunningEase();
    void IdleEase();
    ClipPlayer* SwayPlayer() const;
    bool BodyAiming() const;
    // Returns a coroutine, as ProceduralHide does. It has to be handed to StartCoroutine, the way
    // WeaponsManager starts its own routines.
    engine::Routine ProceduralDraw();
    engine::Routine ProceduralHide();
};

}  // namespace tf
