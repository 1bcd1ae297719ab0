/*
 * Turns JSON files into trees of objects for scenes and templates. Building takes two passes:
 * BuildObject makes the objects and components and queues the components' fields, and
 * LoadPendingFields loads those once the whole tree exists, so a field can refer to an object that
 * comes later in the file. Templates go through the same passes, are cached, and are cloned for
 * each entry that names them. Errors gather in a LoadContext, whose fieldPath is pushed and popped
 * around the checks to say where they are, and one error is enough to discard the scene or
 * template.
 */
#include "engine/core/Content.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectNames.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace engine {
namespace {
// The library that Current returns. Each new library takes this place and remembers the one before
// it in previous_.
ContentLibrary* g_library = nullptr;

// The keys that BuildObject accepts. A new key must be added here as well as read there, or each
// use of it is reported as an unknown field.
const std::initializer_list<std::string_view> kObjectKeys = {"name",     "tag",      "layer",   "active",
                                                             "position", "rotation", "scale",   "components",
                                                             "children", "template", "override"};
}  // namespace

ContentLibrary::ContentLibrary(World& world, std::filesystem::path root, std::filesystem::path generated)
    : world_(world), root_(std::move(root)), generated_(std::move(generated)), previous_(g_library) {
    g_library = this;
    std::string error;
    // Without a readable build.json the build list stays empty, but the library can still serve
    // other files.
    auto build = ReadJson("build.json", &error);
    if (!build) {
        Log::Errorf("content: {}", error);
    } else if (!build->contains("scenes") || !(*build)["scenes"].is_array()) {
        Log::Error("content: build.json: scenes: expected a list of scene names");
    } else {
        const auto& scenes = (*build)["scenes"];
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string where = "build.json: scenes[" + std::to_string(i) + "]";
            if (!scenes[i].is_string()) {
                lastErrors_.push_back(where + ": expected a scene name");
                continue;
            }
            const auto name = scenes[i].get<std::string>();
            // A listed scene without its file stays listed, so the indices of the others hold;
            // loading it fails with the same file named.
            if (!Locate("scenes/" + name + ".json"))
                lastErrors_.push_back(where + ": the scene \"" + name + "\" has no file scenes/" + name + ".json");
            buildList_.push_back(name);
        }
        for (const auto& e : lastErrors_) Log::Errorf("content: {}", e);
    }
}

ContentLibrary::~ContentLibrary() {
    if (g_library == this) g_library = previous_;
}

ContentLibrary* ContentLibrary::Current() { return g_library; }

std::optional<std::filesystem::path> ContentLibrary::Locate(const std::filesystem::path& relative) const {
    std::error_code ec;
    // root_ comes first, so a file there hides one with the same relative path in generated_. With
    // the error code a failed lookup counts as no file instead of throwing.
    for (const auto* folder : {&root_, &generated_})
        if (!folder->empty() && std::filesystem::is_regular_file(*folder / relative, ec)) return *folder / relative;
    return std::nullopt;
}

std::optional<Json> ContentLibrary::ReadJson(const std::filesystem::path& relative, std::string* error) const {
    const auto file = Locate(relative);
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!file || !in) {
        if (error) *error = relative.generic_string() + ": file not found";
        return std::nullopt;
    }
    // Parsed from memory: several times faster than from the stream, a character at a time.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The last two arguments make bad text give a discarded value instead of an exception, and
    // allow comments in the files.
    Json j = Json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        if (error) *error = relative.generic_string() + ": not valid JSON";
        return std::nullopt;
    }
    return j;
}

// Serves callers that have no library at hand by using the current one. Unlike ReadAssetJson it
// only logs a failure and leaves lastErrors_ as it was.
std::optional<Json> ContentLibrary::ReadSettings(const std::filesystem::path& relative) {
    ContentLibrary* lib = Current();
    if (!lib) {
        Log::Errorf("{}: no content is loaded", relative.generic_string());
        return std::nullopt;
    }
    std::string error;
    auto j = lib->ReadJson(relative, &error);
    if (!j) Log::Error(error);
    return j;
}

// Both callbacks capture this, so a context must not outlive its library.
LoadContext ContentLibrary::MakeContext(std::string file) {
    LoadContext ctx;
    ctx.file = std::move(file);
    ctx.resolveTemplate = [this](std::string_view name) { return LoadTemplate(name); };
    // Resolves a path such as "Room/Desk/Lamp" among the roots being loaded: "Room" must be the
    // name of a root, and "Desk/Lamp" is looked up below it. If several roots share the name, one
    // without the rest of the path is passed over and the search goes on. Outside
    // LoadPendingFields there may be no roots, and then nothing is found.
    ctx.resolveObject = [this](std::string_view path) -> Object* {
        if (!currentRoots_) return nullptr;
        const auto slash = path.find('/');
        const auto first = path.substr(0, slash);
        for (Object* r : *currentRoots_) {
            if (r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    return ctx;
}

std::string ContentLibrary::LastError() const {
    std::string joined;
    for (const auto& e : lastErrors_) joined += (joined.empty() ? "" : "; ") + e;
    return joined;
}

void ContentLibrary::ReportErrors(const LoadContext& ctx) {
    // Replaces the errors of the load before, so LastError speaks of the latest failure only.
    lastErrors_ = ctx.errors;
    for (const auto& e : ctx.errors) Log::Error(e);
}

// Builds one entry and its children, and queues their component fields in pending. path is the
// parent's place and serves the messages: a child "Lamp" under "Room" is reported as "Room/Lamp".
// The result is null only when the entry is not an object or its template is missing. Other faults
// are noted in ctx and the build goes on, so one load can report several of them.
std::unique_ptr<Object> ContentLibrary::BuildObject(const Json& j, LoadContext& ctx,
                                                    std::vector<PendingFields>& pending, const std::string& path) {
    if (!j.is_object()) {
        ctx.fieldPath.push_back(path);
        ctx.Fail("expected an object");
        ctx.fieldPath.pop_back();
        return nullptr;
    }
    // An object made from a template starts as a copy of it; the entry's own keys override.
    Object* proto = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (t->is_string()) proto = LoadTemplate(t->get<std::string>());
        if (!proto) {
            ctx.fieldPath.push_back(path.empty() ? j.value("name", std::string("GameObject")) : path);
            ctx.Fail("missing template " + t->dump());
            ctx.fieldPath.pop_back();
            return nullptr;
        }
    }
    const std::string name = j.value("name", proto ? proto->name() : std::string("GameObject"));
    const std::string here = path.empty() ? name : path + "/" + name;
    ctx.fieldPath.push_back(here);
    auto o = proto ? world_.Clone(*proto) : world_.CreateDetached(name);
    o->SetName(name);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
            ctx.fieldPath.push_back(it.key());
            ctx.Fail("unknown field");
            ctx.fieldPath.pop_back();
        }
    // A key that is absent leaves value untouched.
    auto read = [&](const char* key, auto& value) {
        if (auto it = j.find(key); it != j.end()) {
            ctx.fieldPath.emplace_back(key);
            FieldCodec<std::remove_cvref_t<decltype(value)>>::Load(*it, value, ctx);
            ctx.fieldPath.pop_back();
        }
    };
    // Each value starts from what the object has now, which for a clone comes from the template,
    // so writing them all back below changes only what the entry gives.
    std::string tag = o->tag();
    int layer = o->layer();
    bool active = o->activeSelf();
    Vector3 position = o->transform().localPosition();
    Vector3 scale = o->transform().localScale();
    Quaternion rotation = o->transform().localRotation();
    read("tag", tag);
    read("active", active);
    read("position", position);
    read("rotation", rotation);
    read("scale", scale);
    const ObjectNames& names = ObjectNames::Global();
    // A tag taken over from the template is not checked again; only one written in this entry is.
    if (auto it = j.find("tag"); it != j.end() && it->is_string() && !names.IsTag(tag)) {
        ctx.fieldPath.emplace_back("tag");
        ctx.Fail("no tag \"" + tag + "\" (tags: " + names.TagList() + ")");
        ctx.fieldPath.pop_back();
    }
    // A layer by its name or its number.
    if (auto it = j.find("layer"); it != j.end()) {
        ctx.fieldPath.emplace_back("layer");
        if (it->is_string()) {
            if (auto named = names.LayerNamed(it->get<std::string>()))
                layer = *named;
            else
                ctx.Fail("no layer " + it->dump() + " (layers: " + names.LayerList() + ")");
        } else if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31) {
            ctx.Fail("expected a layer name or a number from 0 to 31");
        } else {
            layer = it->get<int>();
        }
        ctx.fieldPath.pop_back();
    }
    o->SetTag(tag);
    o->SetLayer(layer);
    o->SetActive(active);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(rotation);
    o->transform().SetLocalScale(scale);

    // Overrides come before the entry's own components and children are added, so their keys are
    // matched against the template's parts alone. Were a second component of the same type added
    // first, the key would no longer name just one.
    if (auto it = j.find("override"); it != j.end()) {
        if (proto) {
            ApplyOverrides(*it, *o, here, ctx, pending);
        } else {
            ctx.fieldPath.emplace_back("override");
            ctx.Fail("only an object made from a template has fields to override");
            ctx.fieldPath.pop_back();
        }
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            ctx.fieldPath.emplace_back("components");
            ctx.Fail("expected a list");
            ctx.fieldPath.pop_back();
        } else {
            for (const auto& cj : *it) {
                const std::string typeName = cj.is_object() ? cj.value("type", std::string()) : std::string();
                const ComponentType* type = ComponentRegistry::Global().Find(typeName);
                if (!type || !type->create) {
                    ctx.fieldPath.push_back("components");
                    ctx.Fail(typeName.empty() ? "a component without a type"
                                              : "unknown component \"" + typeName + "\"");
                    ctx.fieldPath.pop_back();
                    continue;
                }
                Component* c = o->AddComponent(type->create());
                // "type" and "enabled" are handled here and taken out of the copy, which leaves
                // the component's own fields for load.
                Json fields = cj;
                fields.erase("type");
                if (auto en = fields.find("enabled"); en != fields.end()) {
                    if (en->is_boolean()) {
                        c->SetEnabled(en->get<bool>());
                    } else {
                        ctx.fieldPath.push_back(typeName + ".enabled");
                        ctx.Fail("expected true or false");
                        ctx.fieldPath.pop_back();
                    }
                    fields.erase(en);
                }
                // The place is stored as text because fieldPath will have moved on by the time the
                // fields are loaded. The pointer to the component stays good until then: once
                // something is queued this object is always returned, and moving it into its
                // parent moves only the owning pointer.
                pending.push_back({c, type, std::move(fields), here + " " + typeName});
            }
        }
    }
    // Popped before the children are built, since each child pushes its full path, which already
    // begins with here.
    ctx.fieldPath.pop_back();
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        for (const auto& cj : *it) {
            auto child = BuildObject(cj, ctx, pending, here);
            if (child) o->AttachChild(std::move(child));
        }
    }
    return o;
}

// Queues new fields for components that the copy got from its template. A key is split at its last
// space, so object names may contain spaces: "Left Arm/Big Lamp Light" means the component Light
// on the object "Left Arm/Big Lamp". A key without a space means a component on the copy itself.
void ContentLibrary::ApplyOverrides(const Json& overrides, Object& copy, const std::string& here, LoadContext& ctx,
                                    std::vector<PendingFields>& pending) {
    ctx.fieldPath.emplace_back("override");
    if (!overrides.is_object()) {
        ctx.Fail("expected an object of \"[path ]Component\": {fields}");
        ctx.fieldPath.pop_back();
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const auto space = key.rfind(' ');
        const std::string path = space == std::string::npos ? std::string() : key.substr(0, space);
        const std::string typeName = space == std::string::npos ? key : key.substr(space + 1);
        ctx.fieldPath.push_back(key);
        Transform* at = path.empty() ? &copy.transform() : copy.transform().Find(path);
        std::vector<Component*> found;
        if (at)
            for (const auto& c : at->gameObject().components())
                if (ComponentRegistry::Global().NameOf(*c) == typeName) found.push_back(c.get());
        if (!at) {
            ctx.Fail("no object \"" + path + "\" in the template");
        } else if (found.size() != 1) {
            ctx.Fail(found.empty() ? "no " + typeName + " there" : "more than one " + typeName + " there");
        } else if (!it->is_object()) {
            ctx.Fail("expected an object with fields");
        } else {
            Json fields = *it;
            if (auto en = fields.find("enabled"); en != fields.end() && en->is_boolean()) {
                found.front()->SetEnabled(en->get<bool>());
                fields.erase(en);
            }
            pending.push_back({found.front(), ComponentRegistry::Global().Find(typeName), std::move(fields),
                               (path.empty() ? here : here + "/" + path) + " " + typeName});
        }
        ctx.fieldPath.pop_back();
    }
    ctx.fieldPath.pop_back();
}

void ContentLibrary::LoadPendingFields(std::vector<PendingFields>& pending, LoadContext& ctx) {
    for (auto& p : pending) {
        ctx.fieldPath = {p.where};
        // The return value is not needed: faults are in ctx, and the remaining components still
        // load so that theirs are reported too.
        p.type->load(p.fields, *p.component, ctx);
    }
    // A component both authored and overridden is checked once, with all its fields in.
    std::set<const Component*> checked;
    for (auto& p : pending) {
        // insert reports whether the component is new to the set, so a repeated one is skipped and
        // its first entry supplies the place for messages.
        if (!p.type->validate || !checked.insert(p.component).second) continue;
        ctx.fieldPath = {p.where};
        p.type->validate(*p.component, ctx);
    }
    ctx.fieldPath.clear();
}

std::vector<std::unique_ptr<Object>> ContentLibrary::BuildObjects(const Json& objects, LoadContext& ctx) {
    std::vector<std::unique_ptr<Object>> roots;
    if (!objects.is_array()) {
        ctx.Fail("objects: expected a list");
        return roots;
    }
    std::vector<PendingFields> pending;
    for (const auto& j : objects)
        if (auto o = BuildObject(j, ctx, pending, "")) roots.push_back(std::move(o));
    std::vector<Object*> rootPtrs;
    for (auto& r : roots) rootPtrs.push_back(r.get());
    // Loading a field can ask for a template that is not cached yet, which comes back into this
    // method with roots of its own. Saving and restoring the pointer lets the fields after it
    // resolve against this file's objects again.
    auto* saved = currentRoots_;
    currentRoots_ = &rootPtrs;
    LoadPendingFields(pending, ctx);
    currentRoots_ = saved;
    return roots;
}

std::optional<std::vector<std::unique_ptr<Object>>> ContentLibrary::BuildScene(const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    std::string error;
    auto j = ReadJson(file, &error);
    if (!j) {
        lastErrors_ = {error};
        Log::Error(error);
        return std::nullopt;
    }
    LoadContext ctx = MakeContext(file);
    // A file without "objects" yields a null value, which BuildObjects then reports as not being a
    // list.
    auto objects = j->is_object() && j->contains("objects") ? (*j)["objects"] : Json();
    auto roots = BuildObjects(objects, ctx);
    if (!ctx.errors.empty()) {
        ReportErrors(ctx);
        return std::nullopt;
    }
    return roots;
}

bool ContentLibrary::CreateScene(World& world, const std::string& name, int sceneHandle) {
    auto roots = BuildScene(name);
    if (!roots) return false;
    // Reached only when the whole scene was built without an error, so a failed load hands none of
    // its objects to the world.
    for (auto& r : *roots) world.Adopt(std::move(r), nullptr, sceneHandle);
    return true;
}

// Returns the shared prototype, which the library owns and which BuildObject clones rather than
// hands out. The pointer stays good as the cache grows, since only the owning pointers are stored
// there. A failed load is not cached, so the next request reads the file again.
Object* ContentLibrary::LoadTemplate(std::string_view name) {
    const std::string key(name);
    if (auto it = templates_.find(key); it != templates_.end()) return it->second.get();
    // Holds the templates being built at the moment, since one may use another. If A uses B and B
    // uses A, the second request for A is stopped here instead of recursing without end.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), key) != loadingTemplates_.end()) {
        Log::Errorf("templates/{}.json: the template refers to itself", key);
        return nullptr;
    }
    const std::string file = "templates/" + key + ".json";
    std::string error;
    auto j = ReadJson(file, &error);
    if (!j) {
        lastErrors_ = {error};
        Log::Error(error);
        return nullptr;
    }
    loadingTemplates_.push_back(key);
    LoadContext ctx = MakeContext(file);
    // Wrapped in a list of one so that a template takes the same path as a scene. Its object
    // references are resolved within the template itself.
    auto roots = BuildObjects(Json::array({*j}), ctx);
    loadingTemplates_.pop_back();
    if (!ctx.errors.empty() || roots.size() != 1) {
        ReportErrors(ctx);
        return nullptr;
    }
    Object* raw = roots.front().get();
    templates_[key] = std::move(roots.front());
    return raw;
}

// Logs a failure and also keeps it in lastErrors_, so that the caller can get the reason from
// LastError.
std::optional<Json> ContentLibrary::ReadAssetJson(const std::string& name) {
    std::string error;
    auto j = ReadJson(AssetPath(name), &error);
    if (!j) {
        lastErrors_ = {error};
        Log::Error(error);
        return std::nullopt;
    }
    if (!j->is_object()) {
        lastErrors_ = {AssetPath(name) + ": expected an object"};
        Log::Error(lastErrors_.front());
        return std::nullopt;
    }
    return j;
}

// Having no library looks the same to the caller as a template that fails to load: both give null.
Object* Resources::LoadTemplate(std::string_view name) {
    ContentLibrary* lib = ContentLibrary::Current();
    return lib ? lib->LoadTemplate(name) : nullptr;
}

}  // namespace engine
