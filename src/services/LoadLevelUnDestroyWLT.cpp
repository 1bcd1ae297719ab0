#include "services/LoadLevelUnDestroyWLT.h"

#include "engine/core/World.h"

namespace tf {

engine::Handle<engine::Object> LoadLevelUnDestroyWLT::Instance;

void LoadLevelUnDestroyWLT::Awake() {
    if (Instance) {
        // Destruction waits for the end of the next frame; inactive until then, nothing on the
        // copy starts, takes over the networks' statics or hears their notifications.
        gameObject().SetActive(false);
        world().Destroy(gameObject());
        return;
    }
    Instance = &gameObject();
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace tf
