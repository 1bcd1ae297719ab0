#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/SharedMenuButtons.h"

#include <functional>
#include <string>

namespace tf {

// Click handlers as panels register them on their buttons.
using RegisterNull = std::function<void()>;
using RegisterName = std::function<void(const std::string& btnName)>;
using RegisterNum = std::function<void(int num)>;
using RegisterBool = std::function<void(bool b)>;
using RegisterGameObj = std::function<void(engine::Handle<engine::Object> go)>;

// The base of every panel: T is the panel's own class. A panel publishes itself in
// Instance when it is created (OnCreate, run from Awake), shows and hides its visual root,
// and puts its click handlers on its buttons once, in OnCreate. Overrides of OnCreate, Show
// and Hide call the base first. Derived panels author UIRoot through panelFields:
//   static constexpr auto fields = std::tuple_cat(panelFields, engine::authored(...));
template <typename T>
class PanelBase : public engine::Component {
public:
    static inline engine::Handle<T> Instance;
    engine::Handle<engine::Object> UIRoot;

    void Awake() override { OnCreate(); }

    virtual void OnCreate() { Instance = GetComponent<T>(); }
    virtual void Show() {
        if (UIRoot) UIRoot->SetActive(true);
    }
    virtual void Hide() {
        if (UIRoot) UIRoot->SetActive(false);
    }

    static constexpr auto panelFields = engine::authored(engine::field("UIRoot", &PanelBase::UIRoot));

protected:
    // Each adds one listener to the button's click event.
    void RegisterBtn(const engine::Handle<engine::Button>& btn, RegisterNull reg) {
        if (auto* b = Checked(btn)) b->onClick.AddListener(std::move(reg));
    }
    // The handler receives the name the button's object has when it is clicked.
    void RegisterBtn(const engine::Handle<engine::Button>& btn, RegisterName reg) {
        if (auto* b = Checked(btn))
            b->onClick.AddListener([reg = std::move(reg), owner = engine::Handle<engine::Object>(&b->gameObject())] {
                if (owner) reg(owner->name());
            });
    }
    void RegisterBtn(const engine::Handle<engine::Button>& btn, RegisterNum reg, int num) {
        if (auto* b = Checked(btn)) b->onClick.AddListener([reg = std::move(reg), num] { reg(num); });
    }
    void RegisterBtn(const engine::Handle<engine::Button>& btn, RegisterBool reg, bool b) {
        if (auto* button = Checked(btn)) button->onClick.AddListener([reg = std::move(reg), b] { reg(b); });
    }
    void RegisterBtn(const engine::Handle<engine::Button>& btn, RegisterGameObj reg,
                     engine::Handle<engine::Object> go) {
        if (auto* b = Checked(btn)) b->onClick.AddListener([reg = std::move(reg), go] { reg(go); });
    }

    // The buttons the main menu, the weapon panel and the mission panel share, doing the same on
    // each: the shop from the wallet and the shop button, achievements, the two promoted games
    // and free coins for a video.
    void RegisterSharedMenuButtons() {
        T& panel = static_cast<T&>(*this);
        for (const auto* btn : {&panel.btnShop, &panel.btnGetFreeCoins, &panel.btnGetMedikit, &panel.btnGetGrenade})
            RegisterBtn(*btn, RegisterNull(&OpenShopWithClick));
        RegisterBtn(panel.btnAchv, RegisterNull(&ShowAchievementsWithClick));
        RegisterBtn(panel.btnGame1, RegisterNum(&OpenPromotedGameWithClick), 1);
        RegisterBtn(panel.btnGame2, RegisterNum(&OpenPromotedGameWithClick), 2);
        RegisterBtn(panel.btnFree, RegisterNull(&GetFreeCoinsForVideo));
    }

private:
    engine::Button* Checked(const engine::Handle<engine::Button>& btn) const {
        if (!btn) engine::Log::Errorf("Panel '{}' registers a click handler on a missing button", name());
        return btn.Get();
    }
};

}  // namespace tf
