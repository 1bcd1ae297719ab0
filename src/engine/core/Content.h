#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Authored content read at run time from the content folder:
//   build.json            {"scenes": ["Menu", "0", ...]}: scene names by build index, each
//                         with its scenes/NAME.json (a missing one is reported at load)
//   scenes/NAME.json      {"objects": [object, ...]}
//   templates/NAME.json   one object: a template spawned with Instantiate
//   resources/NAME.json   {"type": "TypeName", ...fields}: a data asset
// An object is {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": "TypeName", "enabled": bool, ...fields}], "children": [...]}.
// An object with "template": "Name" starts as a copy of that template, and its other keys
// override the copy's (components and children are added). Its "override" changes fields of
// the copy's components: {"override": {"MoveController": {"walkingSpeed": 4.5},
// "Camera/Gun MouseController": {"minimumY": -70}}}, each key naming a component by its type,
// after the path of its object below the copy when it is not on the copy itself. References
// name objects by their path from the file's roots ("Root/Child") or a template as
// {"template": "Name"}.
// What the build generates from authored files lives in a folder of its own with the same
// layout; a file is read from the authored folder when it is there, else from the generated one.
class ContentLibrary final : public SceneSource {
public:
    ContentLibrary(World& world, std::filesystem::path root, std::filesystem::path generated = {});
    ~ContentLibrary() override;

    static ContentLibrary* Current();
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& generated() const { return generated_; }
    // Where a content file is, authored or generated; none when neither folder has it.
    std::optional<std::filesystem::path> Locate(const std::filesystem::path& relative) const;

    const std::vector<std::string>& BuildList() const override { return buildList_; }
    bool CreateScene(World& world, const std::string& name, int sceneHandle) override;
    // The scene's objects built but not live, so nothing of them runs (to look at a scene
    // without playing it); none, with the errors logged and kept in lastErrors, on failure.
    std::optional<std::vector<std::unique_ptr<Object>>> BuildScene(const std::string& name);

    // The template's root object (not live; spawn copies with Instantiate), or none with the
    // errors logged.
    Object* LoadTemplate(std::string_view name);

    // A data asset of type T with authored fields; cached by name.
    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        const std::string key(name);
        if (auto it = assets_.find(key); it != assets_.end()) return std::static_pointer_cast<T>(it->second);
        auto json = ReadAssetJson(key);
        if (!json) return nullptr;
        auto asset = std::make_shared<T>();
        LoadContext ctx = MakeContext(AssetPath(key));
        Json fields = *json;
        fields.erase("type");
        if (!LoadFields(fields, *asset, ctx) || !ValidateAsset(*asset, ctx)) {
            ReportErrors(ctx);
            return nullptr;
        }
        assets_[key] = asset;
        return asset;
    }

    // Builds the objects of a hierarchy file (not live); every error is collected in ctx.
    std::vector<std::unique_ptr<Object>> BuildObjects(const Json& objects, LoadContext& ctx);
    // Errors of the last failed load, as logged.
    const std::vector<std::string>& lastErrors() const { return lastErrors_; }
    std::string LastError() const override;

    std::optional<Json> ReadJson(const std::filesystem::path& relative, std::string* error = nullptr) const;
    // A settings file of the current library; none, with the reason logged, when there is no
    // library or the file cannot be read.
    static std::optional<Json> ReadSettings(const std::filesystem::path& relative);

private:
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        Json fields;
        std::string where;
    };

    template <typename T>
    static bool ValidateAsset(T& asset, LoadContext& ctx) {
        if constexpr (requires { asset.Validate(ctx); }) {
            return asset.Validate(ctx);
        } else {
            return true;
        }
    }

    std::unique_ptr<Object> BuildObject(const Json& j, LoadContext& ctx, std::vector<PendingFields>& pending,
                                        const std::string& path);
    void ApplyOverrides(const Json& overrides, Object& copy, const std::string& here, LoadContext& ctx,
                        std::vector<PendingFields>& pending);
    void LoadPendingFields(std::vector<PendingFields>& pending, LoadContext& ctx);
    LoadContext MakeContext(std::string file);
    void ReportErrors(const LoadContext& ctx);
    std::optional<Json> ReadAssetJson(const std::string& name);
    static std::string AssetPath(const std::string& name) { return "resources/" + name + ".json"; }

    World& world_;
    std::filesystem::path root_;
    std::filesystem::path generated_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::unique_ptr<Object>> templates_;
    std::vector<std::string> loadingTemplates_;
    std::map<std::string, std::shared_ptr<void>> assets_;
    std::vector<std::string> lastErrors_;
    // Roots of the file being loaded, for resolving paths.
    std::vector<Object*>* currentRoots_ = nullptr;
    ContentLibrary* previous_ = nullptr;
};

// The current content library's resources, as game code loads them by name.
class Resources {
public:
    static Object* LoadTemplate(std::string_view name);
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name) {
        ContentLibrary* lib = ContentLibrary::Current();
        return lib ? lib->LoadAsset<T>(name) : nullptr;
    }
};

}  // namespace engine
