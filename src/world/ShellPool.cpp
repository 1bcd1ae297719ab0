/*
 * Fills three rings of casings once and then hands them out in turn, with no returning: after the
 * last casing of a ring comes the first again, in use or not. GetShell places and activates the
 * casing, while GetShell1 to GetShell3 only advance their ring and return the casing as it is.
 */
#include "world/ShellPool.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace tf {

void ShellPool::Fill(const engine::Handle<engine::Rigidbody>& shell, int count,
                     std::vector<engine::Handle<engine::Rigidbody>>& list) {
    list.clear();
    if (!shell) {
        // A kind with a count of zero may go without a template, so that case stays silent.
        if (count > 0) engine::Log::Errorf("the casing pool on \"{}\" lacks a casing template", name());
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::Object& copy = world().Instantiate(shell->gameObject());
        copy.SetActive(false);
        list.emplace_back(copy.GetComponent<engine::Rigidbody>());
    }
}

void ShellPool::Awake() {
    Instance = this;
    Fill(Shell1, maxShell1Num, shellList1);
    Fill(Shell2, maxShell2Num, shellList2);
    Fill(Shell3, maxShell3Num, shellList3);
}

engine::Rigidbody* ShellPool::Next(std::vector<engine::Handle<engine::Rigidbody>>& list, int& index) {
    if (list.empty()) return nullptr;
    engine::Rigidbody* shell = list[static_cast<std::size_t>(index)].Get();
    ++index;
    // A ring of three yields 0, 1, 2, 0.
    if (index >= static_cast<int>(list.size())) index = 0;
    return shell;
}

engine::Rigidbody* ShellPool::GetShell1() { return Next(shellList1, shell1Index); }
engine::Rigidbody* ShellPool::GetShell2() { return Next(shellList2, shell2Index); }
engine::Rigidbody* ShellPool::GetShell3() { return Next(shellList3, shell3Index); }

engine::Rigidbody* ShellPool::GetShell(int shellId, engine::Vector3 pos) {
    engine::Rigidbody* shell = nullptr;
    switch (shellId) {
        case 1: shell = GetShell1(); break;
        case 2: shell = GetShell2(); break;
        case 3: shell = GetShell3(); break;
        default: return nullptr;
    }
    if (!shell) return nullptr;
    // Being kinematic keeps physics from moving the casing as it is placed; it is handed over in
    // that state.
    shell->SetIsKinematic(true);
    shell->transform().SetPosition(pos);
    shell->gameObject().SetActive(true);
    return shell;
}

}  // namespace tf
