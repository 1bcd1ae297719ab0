#pragma once

#include "core/GameRoot.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointers.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/MessageWindow.h"

#include <memory>
#include <string>

namespace tf::testing {

// The menu scene from content on a screen of the reference size, driven by taps through the
// same pointer path as a finger.
class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddUi();
    }
    // Ends the run and starts the application again on the same data folder.
    void Restart() {
        pointers.reset();
        GameFixture::TearDown();
        GameFixture::SetUp();
        AddUi();
    }
    void TearDown() override {
        engine::WallClock::UseSystemClock();
        pointers.reset();
        GameFixture::TearDown();
    }

    // Loads the menu; before its first frame, arrange may fill the root (pictures, stores).
    template <typename Arrange>
    void OpenMenu(Arrange arrange) {
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        arrange(*GameRoot::Instance);
        Frames(2);
    }
    void OpenMenu() {
        OpenMenu([](GameRoot&) {});
    }

    // One plain picture per weapon named, as the weapon list shows them.
    static void GiveWeaponPictures(GameRoot& root, std::initializer_list<const char*> names) {
        root.WeaponSprites.clear();
        for (const char* name : names) {
            auto picture = engine::Texture::FromPixels(2, 1, std::vector<std::uint8_t>(8, 200), name);
            root.WeaponSprites.push_back(picture);
        }
    }

    // A finger down and up at the centre of the button; false when it is not there to press.
    bool Tap(const engine::Handle<engine::Button>& button) {
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        pointers->Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
        return true;
    }

    static bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const engine::Handle<engine::Object>& o) { return o && o->activeInHierarchy(); }
    template <typename T>
    static bool Shown(const engine::Handle<T>& widget) {
        return widget && widget->gameObject().activeInHierarchy();
    }
    static std::string Toast() {
        const MessageWindow* toast = MessageWindow::Instance.Get();
        return toast && toast->gameObject().activeSelf() && toast->txt ? toast->txt->text : std::string();
    }

    std::unique_ptr<engine::ScriptedPointers> pointers;

private:
    void AddUi() {
        world->AddSystem(std::make_unique<engine::InputSystem>());
        world->AddSystem(std::make_unique<engine::UiSystem>(*world));
        engine::Input::SetWindowSize({854, 480});
        pointers = std::make_unique<engine::ScriptedPointers>(*world);
    }
};

}  // namespace tf::testing
