#include "core/GameRoot.h"
#include "core/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"
#include "engine/render/GrassPatch.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"
#include "support/GameFixture.h"
#include "support/MatchTestSupport.h"
#include "world/NavigatorInstance.h"
#include "world/TankAI.h"
#include "world/TankWays.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

constexpr engine::LayerMask kStaticGeometry = 1u << 0;
constexpr float kEyeHeight = 1.6f;

// The battle maps, by scene name.
const char* const kMaps[] = {"0", "1", "2", "3"};

engine::Vector3 Eye(const engine::Transform& point) { return point.position() + engine::Vector3(0, kEyeHeight, 0); }

std::string MapName(const ::testing::TestParamInfo<const char*>& info) { return std::string("Map") + info.param; }

}  // namespace

class BattleMapTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(world->LoadSceneNow(GetParam()));
        levels = world->FindObjectsOfType<Level>(true);
        for (const Level* level : levels) authoredActive += level->gameObject().activeSelf() ? 1 : 0;
        // The colliders and the navigation mesh are in place after one frame.
        Frames(1);
        mesh = engine::NavigationSystem::Of(*world).navMesh();
    }

    static bool OutOfSight(const engine::Transform& a, const engine::Transform& b) {
        return engine::Physics::Linecast(Eye(a), Eye(b), kStaticGeometry).has_value();
    }

    std::vector<Level*> levels;
    int authoredActive = 0;
    engine::NavMesh* mesh = nullptr;
};

TEST_P(BattleMapTest, EveryLayoutHasThePointsOfEveryModeOnTheNavigationMesh) {
    ASSERT_GE(levels.size(), 3u);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(authoredActive, 0) << "layouts are authored inactive";
    for (const Level* level : levels) {
        SCOPED_TRACE(level->gameObject().name());
        engine::LoadContext ctx;
        EXPECT_TRUE(level->Validate(ctx));
        EXPECT_TRUE(level->CheckNavigation(*mesh, ctx));
        for (const auto& e : ctx.errors) ADD_FAILURE() << e;
    }
}

// The hostage walks out behind the player, so the mesh must join the player's point to the hostage
// and to its guards.
TEST_P(BattleMapTest, EveryHostagePointIsReachedOnTheNavigationMeshFromThePlayersPoint) {
    ASSERT_NE(mesh, nullptr);
    for (const Level* level : levels) {
        const engine::Vector3 from = level->playerPoint->position();
        for (const auto& point : level->HostageList) {
            const engine::NavMeshPath path = mesh->CalculatePath(from, point->position());
            EXPECT_TRUE(path.status == engine::NavMeshPathStatus::Complete)
                << "map " << GetParam() << " layout " << level->gameObject().name() << " point "
                << point->gameObject().name() << " is not reached from the player's point";
        }
    }
}

// What a body walking a path of the mesh from `from` runs into first among the static geometry
// that `blocks` picks: lines a tenth of a unit apart from knee to head height find a low wall or
// a rail of any height.
template <typename Blocks>
std::optional<engine::RaycastHit> BlockerOnPath(const engine::Vector3& from, const engine::NavMeshPath& path,
                                                const Blocks& blocks) {
    std::vector<engine::Vector3> legs{from};
    legs.insert(legs.end(), path.corners.begin(), path.corners.end());
    for (std::size_t k = 1; k < legs.size(); ++k)
        for (float up = 0.2f; up < 1.5f; up += 0.1f) {
            const engine::Vector3 a = legs[k - 1] + engine::Vector3(0, up, 0);
            const engine::Vector3 b = legs[k] + engine::Vector3(0, up, 0);
            const float length = glm::distance(a, b);
            if (length < 1e-3f) continue;
            for (const engine::RaycastHit& hit :
                 engine::Physics::RaycastAll(a, (b - a) / length, length, kStaticGeometry))
                if (blocks(hit.transform())) return hit;
        }
    return std::nullopt;
}

// A body walks the mesh's paths only where nothing stands in its way: the paths the player takes
// to the hostage and to the bombs never lead through a fence (its rails are level, the ground
// under them is not, and a mesh that stepped over a low rail ran the player into the top one).
TEST_P(BattleMapTest, ThePathsToTheHostageAndTheBombsNeverLeadThroughAFence) {
    ASSERT_NE(mesh, nullptr);
    const auto inFence = [](const engine::Transform& t) {
        for (const engine::Transform* at = &t; at; at = at->parent())
            if (at->gameObject().name().rfind("Fence", 0) == 0) return true;
        return false;
    };
    for (const Level* level : levels) {
        std::vector<const engine::Transform*> goals;
        for (const auto& point : level->HostageList) goals.push_back(point.Get());
        for (const auto& point : level->bombPoint) goals.push_back(point.Get());
        for (const engine::Transform* goal : goals) {
            const engine::Vector3 from = level->playerPoint->position();
            const auto hit = BlockerOnPath(from, mesh->CalculatePath(from, goal->position()), inFence);
            EXPECT_FALSE(hit) << "map " << GetParam() << " layout " << level->gameObject().name() << ": the path to "
                              << goal->gameObject().name() << " goes through " << hit->gameObject().name()
                              << " near (" << hit->point.x << ", " << hit->point.z << ")";
        }
    }
}

namespace {

constexpr float kBodyRadius = 0.5f;
constexpr float kBagsThickness = 0.7f;

// A ring of sandbags: sides round its centre but for the way in at the back.
struct SandbagRing {
    const engine::Transform* part;
    engine::Vector3 centre;
    float radius;           // from the centre to the middle of the bags
    engine::Vector3 wayIn;  // from the centre toward the way in
};

bool IsSandbags(const engine::Transform& part) { return part.gameObject().name().rfind("Sandbags", 0) == 0; }

// The sandbag rings among the battle's parts: their sides are Bags0, Bags1, ...
std::vector<SandbagRing> SandbagRings(const engine::Transform& battle) {
    std::vector<SandbagRing> rings;
    for (int i = 0; i < battle.childCount(); ++i) {
        const engine::Transform& ring = battle.GetChild(i);
        if (!IsSandbags(ring) || !ring.Find("Bags0")) continue;
        // The sides lean away from the way in.
        float radius = 0;
        engine::Vector3 lean{0, 0, 0};
        for (int k = 0; k < ring.childCount(); ++k) {
            const engine::Vector3 side = ring.GetChild(k).localPosition() * engine::Vector3(1, 0, 1);
            radius = std::max(radius, glm::length(side));
            lean += glm::normalize(side);
        }
        rings.push_back({&ring, ring.position(), radius, -glm::normalize(lean)});
    }
    return rings;
}

bool IsIn(const engine::Transform& t, const engine::Transform& part) { return &t == &part || t.IsChildOf(part); }

}  // namespace

// A ring of sandbags is a fighting position with its way in at the back: a body that steps or
// strafes into it, or stands in its way in, finds a path out through the way in, never one over
// the bags, which are too high to walk over (a ring whose inside the mesh left out, or whose
// bags the mesh took for a step, trapped the player inside).
TEST_P(BattleMapTest, FromInsideASandbagRingAndItsWayInThePathOutLeadsThroughTheWayIn) {
    ASSERT_NE(mesh, nullptr);
    const engine::Vector3 outside = levels.front()->playerPoint->position();
    const auto rings = SandbagRings(world->Find("Battle")->transform());
    for (const SandbagRing& ring : rings) {
        const float room = ring.radius - kBagsThickness / 2 - kBodyRadius;
        std::vector<engine::Vector3> points;
        for (float dx = -room; dx <= room + 1e-3f; dx += room / 3)
            for (float dz = -room; dz <= room + 1e-3f; dz += room / 3)
                if (dx * dx + dz * dz <= room * room + 1e-3f) points.push_back(ring.centre + engine::Vector3(dx, 0, dz));
        for (float out = room; out <= ring.radius + 1.0f; out += 0.4f) points.push_back(ring.centre + ring.wayIn * out);
        const auto inRing = [&](const engine::Transform& t) { return IsIn(t, *ring.part); };
        for (const engine::Vector3& point : points) {
            const engine::Vector3 from = point + engine::Vector3(0, 0.1f, 0);
            const engine::NavMeshPath path = mesh->CalculatePath(from, outside);
            const auto hit = BlockerOnPath(from, path, inRing);
            EXPECT_TRUE(path.status == engine::NavMeshPathStatus::Complete && !hit)
                << "map " << GetParam() << ": from (" << from.x << ", " << from.z << ") at "
                << ring.part->gameObject().name() << " the path out "
                << (hit ? "runs into " + hit->gameObject().name() : std::string("is not complete"));
        }
    }
    EXPECT_FALSE(rings.empty());
}

namespace {

// A low part of the battle a body cannot step onto: one upright box, crossed along its thinner
// side.
struct LowPart {
    const engine::BoxCollider* box;
    const engine::Transform* part;  // the whole that a path must not run into
};

// The kinds of low parts, by how the map's parts are built: the names of the box and of what
// holds it.
struct LowPartKind {
    const char* what;
    bool (*is)(const engine::Transform& box, const engine::Transform& holder, const engine::Transform& battle);
};

const LowPartKind kLowPartKinds[] = {
    {"a straight wall of sandbags",
     [](const engine::Transform& box, const engine::Transform& holder, const engine::Transform&) {
         return box.gameObject().name() == "Bags" && IsSandbags(holder);
     }},
    {"a block (crates, carts, wrecks, troughs, seawalls)",
     [](const engine::Transform&, const engine::Transform& holder, const engine::Transform& battle) {
         return &holder == &battle;
     }},
    {"a piece of a wall or hedge",
     [](const engine::Transform& box, const engine::Transform& holder, const engine::Transform& battle) {
         const std::string& name = box.gameObject().name();
         return holder.parent() == &battle && name.size() > 1 && name[0] == 'P' && std::isdigit(name[1]);
     }},
    {"barbed wire", [](const engine::Transform& box, const engine::Transform&, const engine::Transform&) {
         return box.gameObject().name() == "Barrier";
     }},
};

// Every upright box of the battle of one of the low kinds.
std::vector<LowPart> LowParts(const engine::Transform& battle, const LowPartKind& kind) {
    std::vector<LowPart> parts;
    for (const auto* box : battle.gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
        const engine::Transform& t = box->transform();
        if (!t.parent() || std::abs(t.up().y) < 0.999f || !kind.is(t, *t.parent(), battle)) continue;
        parts.push_back({box, t.parent() == &battle ? &t : t.parent()});
    }
    return parts;
}

}  // namespace

// A low part is too high to walk over, and the soldiers' mesh must know it: its climb, rounded to
// its cells, reaches the top of a wall of sandbags, a trough or a seawall block, or of a long
// part where the ground beside it rises, and a mesh that took such a top for a step led bodies
// into it. From one side of a part to the other, at points along it, where both sides stand on
// the mesh and the part stands no higher than a body above the ground there, the path goes round.
TEST_P(BattleMapTest, APathAcrossALowPartGoesRoundIt) {
    constexpr float kBodyHeight = 2.0f;
    constexpr float kStep = 2.0f;
    ASSERT_NE(mesh, nullptr);
    const engine::Terrain* ground = engine::Terrain::activeTerrain();
    ASSERT_NE(ground, nullptr);
    const auto groundAt = [&](const engine::Vector3& p) { return ground->SampleHeight(p) + ground->GetPosition().y; };
    const engine::Transform& battle = world->Find("Battle")->transform();
    for (const LowPartKind& kind : kLowPartKinds) {
        const std::vector<LowPart> parts = LowParts(battle, kind);
        int crossed = 0;
        for (const LowPart& low : parts) {
            const engine::Transform& t = low.box->transform();
            const engine::Vector3 size = low.box->size() * t.lossyScale();
            const bool alongX = size.x >= size.z;
            const engine::Vector3 along = alongX ? t.right() : t.forward();
            const engine::Vector3 across = (alongX ? t.forward() : t.right()) *
                                           ((alongX ? size.z : size.x) / 2 + kBodyRadius + 0.5f);
            const float length = alongX ? size.x : size.z;
            const engine::Vector3 middle = t.TransformPoint(low.box->center());
            const float top = middle.y + size.y / 2;
            const int points = std::max(1, static_cast<int>(length / kStep));
            for (int k = 0; k < points; ++k) {
                const engine::Vector3 at = middle + along * (length * ((k + 0.5f) / static_cast<float>(points) - 0.5f));
                engine::Vector3 from = at + across, to = at - across;
                from.y = groundAt(from) + 0.1f;
                to.y = groundAt(to) + 0.1f;
                if (top - std::max(from.y, to.y) > kBodyHeight || !mesh->SamplePosition(from, 0.6f) ||
                    !mesh->SamplePosition(to, 0.6f))
                    continue;
                const engine::NavMeshPath path = mesh->CalculatePath(from, to);
                ++crossed;
                const auto hit = BlockerOnPath(from, path, [&](const engine::Transform& h) { return IsIn(h, *low.part); });
                EXPECT_TRUE(path.status == engine::NavMeshPathStatus::Complete && !hit)
                    << "map " << GetParam() << ": the path across " << kind.what << ", " << low.part->gameObject().name()
                    << ", at (" << at.x << ", " << at.z << ") " << (hit ? "runs into it" : "is not complete");
            }
        }
        EXPECT_TRUE(parts.empty() || crossed > 0) << "map " << GetParam() << ": no path across " << kind.what;
    }
}

// A tank neither starts nor patrols to a point inside a ring of sandbags: its hull would stand
// on the bags, and in the ring the soldiers hold.
TEST_P(BattleMapTest, NoTankSpawnOrWayPointLiesInsideASandbagRing) {
    constexpr float kHalfHullWidth = 1.6f;
    ASSERT_TRUE(TankWays::Instance);
    std::vector<const engine::Transform*> points;
    for (const Level* level : levels)
        for (const auto& spawn : level->TankSpawnPoint) points.push_back(spawn.Get());
    for (const auto& way : TankWays::Instance->ways) points.push_back(way.Get());
    for (const SandbagRing& ring : SandbagRings(world->Find("Battle")->transform()))
        for (const engine::Transform* point : points) {
            const engine::Vector3 off = (point->position() - ring.centre) * engine::Vector3(1, 0, 1);
            EXPECT_GT(glm::length(off), ring.radius + kBagsThickness / 2 + kHalfHullWidth)
                << "map " << GetParam() << ": " << point->gameObject().name() << " at (" << point->position().x << ", "
                << point->position().z << ") is within half a hull of the bags of " << ring.part->gameObject().name();
        }
}

// Tanks drive on a mesh of their own, kept clear of walls by half a hull and more: from every tank
// spawn point of every layout a tank reaches every way point it may patrol to.
TEST_P(BattleMapTest, EveryTankWayPointIsReachedOnTheTanksMeshFromEveryTankSpawnPoint) {
    ASSERT_TRUE(GameRoot::Instance && GameRoot::Instance->tankTemplate);
    const auto* brain = GameRoot::Instance->tankTemplate->GetComponent<TankAI>();
    ASSERT_TRUE(brain && brain->Navigator && brain->Navigator->Navigator);
    const int type = brain->Navigator->Navigator->agentTypeID;
    EXPECT_NE(type, 0) << "the tank's guide walks the soldiers' mesh";
    const engine::NavMesh* tankMesh = engine::NavigationSystem::Of(*world).navMesh(type);
    ASSERT_NE(tankMesh, nullptr);
    ASSERT_TRUE(TankWays::Instance);
    for (const Level* level : levels)
        for (const auto& spawn : level->TankSpawnPoint)
            for (const auto& way : TankWays::Instance->ways) {
                const engine::NavMeshPath path = tankMesh->CalculatePath(spawn->position(), way->position());
                EXPECT_TRUE(path.status == engine::NavMeshPathStatus::Complete &&
                            glm::distance(path.corners.front(), spawn->position()) < 1.5f &&
                            glm::distance(path.corners.back(), way->position()) < 1.5f)
                    << "map " << GetParam() << " layout " << level->gameObject().name() << ": way point "
                    << way->gameObject().name() << " is not reached from " << spawn->gameObject().name();
            }
}

TEST_P(BattleMapTest, SidesStartOutOfEachOthersLineOfFireWithThePlayerFacingTheFight) {
    for (const Level* level : levels) {
        SCOPED_TRACE(level->gameObject().name());
        const engine::Transform& player = *level->playerPoint;
        engine::Vector3 fight{0, 0, 0};
        for (const auto& enemy : level->spawnEnemyPoint) {
            EXPECT_TRUE(OutOfSight(player, *enemy)) << enemy->gameObject().name();
            fight += enemy->position() / static_cast<float>(level->spawnEnemyPoint.size());
        }
        const engine::Vector3 toFight = fight - player.position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(toFight.x, toFight.z)),
                           glm::normalize(glm::vec2(player.forward().x, player.forward().z))),
                  0.7f);
        for (const auto& friendPoint : level->team1SpawnPoint)
            for (const auto& enemy : level->team2SpawnPoint)
                EXPECT_TRUE(OutOfSight(*friendPoint, *enemy))
                    << friendPoint->gameObject().name() << " sees " << enemy->gameObject().name();
    }
}

TEST_P(BattleMapTest, TheBeachMapsSeaMovesAndGrassStandsOnTheGround) {
    const std::string map = GetParam();
    const auto seas = world->FindObjectsOfType<engine::WaterSurface>(true);
    EXPECT_EQ(!seas.empty(), map == "0" || map == "1") << "the beach maps, and only they, have a sea";
    for (const engine::WaterSurface* sea : seas) {
        const engine::Mesh& sheet = *sea->GetComponent<engine::MeshRenderer>()->mesh();
        const float before = sheet.vertices()[sheet.vertices().size() / 2].position.y;
        Frames(30);
        EXPECT_NE(sheet.vertices()[sheet.vertices().size() / 2].position.y, before) << "the waves run";
    }

    const auto patches = world->FindObjectsOfType<engine::GrassPatch>(true);
    EXPECT_EQ(!patches.empty(), map != "3") << "the base is paved; the other maps have grass";
    const auto terrains = world->FindObjectsOfType<engine::TerrainRenderer>(true);
    ASSERT_EQ(terrains.size(), 1u);
    for (const engine::GrassPatch* patch : patches) {
        // Every blade is above the ground under it, and the lowest ones stand on it.
        float lowest = std::numeric_limits<float>::max();
        int buried = 0;
        for (const engine::MeshVertex& v : patch->GetComponent<engine::MeshRenderer>()->mesh()->vertices()) {
            const engine::Vector3 p = patch->transform().TransformPoint(v.position);
            const float above = p.y - terrains.front()->SampleHeight(p);
            buried += above < -0.05f ? 1 : 0;
            lowest = std::min(lowest, above);
        }
        EXPECT_EQ(buried, 0) << patch->gameObject().name();
        EXPECT_LT(lowest, 0.05f) << patch->gameObject().name();
    }
}

namespace {

// A side face of a box in the world: its centre, outward normal and its two half edges.
struct SideFace {
    const engine::MeshRenderer* box;
    engine::Vector3 centre, normal, halfU, halfV;
};

std::vector<SideFace> SideFaces(const std::vector<engine::MeshRenderer*>& renderers) {
    std::vector<SideFace> faces;
    for (const engine::MeshRenderer* r : renderers) {
        if (r->primitive != engine::PrimitiveType::Box && r->primitive != engine::PrimitiveType::Block) continue;
        const engine::Matrix4 m = r->ModelMatrix();
        const engine::Vector3 centre(m[3]);
        for (int axis = 0; axis < 3; ++axis) {
            const engine::Vector3 half = engine::Vector3(m[axis]) * 0.5f;
            if (glm::length(half) < 1e-4f) continue;
            const engine::Vector3 normal = glm::normalize(half);
            if (std::abs(normal.y) > 0.01f) continue;
            const engine::Vector3 u(m[(axis + 1) % 3]), v(m[(axis + 2) % 3]);
            for (const float side : {1.0f, -1.0f})
                faces.push_back({r, centre + side * half, side * normal, u * 0.5f, v * 0.5f});
        }
    }
    return faces;
}

// How far two intervals along `axis` overlap: a's face from its centre and half edges, b's the same.
float Overlap(const engine::Vector3& axis, const SideFace& a, const SideFace& b) {
    const auto reach = [&axis](const SideFace& f) {
        return std::abs(glm::dot(axis, f.halfU)) + std::abs(glm::dot(axis, f.halfV));
    };
    const float ca = glm::dot(axis, a.centre), cb = glm::dot(axis, b.centre);
    return std::min(ca + reach(a), cb + reach(b)) - std::max(ca - reach(a), cb - reach(b));
}

// The object's name after its parent's: "House3/Ceiling".
std::string Named(const engine::MeshRenderer& r) {
    const engine::Transform* parent = r.transform().parent();
    return (parent ? parent->gameObject().name() + "/" : std::string()) + r.gameObject().name();
}

bool SameLook(const engine::MeshRenderer& a, const engine::MeshRenderer& b) {
    return a.texture == b.texture && a.color == b.color;
}

}  // namespace

// Two walls of a different look laid on one plane fight for the same pixels and flicker as the
// view moves; a part set against a wall stands proud of it or back from it.
TEST_P(BattleMapTest, NoTwoWallsOfADifferentLookLieOnTheSamePlane) {
    constexpr float kSamePlane = 0.002f;  // metres
    constexpr float kSeen = 0.01f;        // square metres of shared face
    const std::vector<SideFace> faces = SideFaces(world->FindObjectsOfType<engine::MeshRenderer>());
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const SideFace& a = faces[i];
            const SideFace& b = faces[j];
            if (a.box == b.box || glm::dot(a.normal, b.normal) < 0.9999f) continue;
            if (std::abs(glm::dot(a.normal, b.centre - a.centre)) > kSamePlane || SameLook(*a.box, *b.box)) continue;
            const float across = Overlap(glm::normalize(a.halfU), a, b), up = Overlap(glm::normalize(a.halfV), a, b);
            if (across > 0 && up > 0 && across * up > kSeen)
                ADD_FAILURE() << Named(*a.box) << " and " << Named(*b.box) << " share "
                              << across * up << " m2 of face at " << a.centre.x << ", " << a.centre.y << ", "
                              << a.centre.z;
        }
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleMapTest, ::testing::ValuesIn(kMaps), MapName);

// The battle as the menu opens it, on each layout in every mode: the player, the first wave (the
// tanks, the hostage) and the layout's check against the navigation mesh, with nothing to warn about.
class BattleMapStartTest : public BattleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BattleMapStartTest, EveryLayoutStartsEveryModeWithoutAWarning) {
    const int map = std::stoi(GetParam());
    for (int level = 1; level <= 3; ++level)
        for (int m = 0; m <= static_cast<int>(GameMode::Ashore); ++m) {
            const auto mode = static_cast<GameMode>(m);
            if (!GameMgr::HasControll(mode)) continue;
            SCOPED_TRACE("level " + std::to_string(level) + " mode " + std::to_string(m));
            engine::LogCapture log;
            StartBattle(level, mode, map);
            Frames(20);
            EXPECT_FALSE(Enemies().empty());
            // The menu's promotion request finds no server here; that is the menu's to tell.
            for (const auto& e : log.Entries())
                if (e.level != engine::LogLevel::Info && !e.message.starts_with("WL: ")) ADD_FAILURE() << e.message;
        }
}


// Soldiers pick the places they walk to as the mesh's nearest point to a wanted one (cover behind
// an obstacle, a wander round their post). From the ground of the whole map, such a nearest point
// that lies higher than the ground is always one the player's point reaches: never a roof, the top
// of a car or of a seawall that the build found flat enough to stand on but nothing leads up to.
TEST_P(BattleMapStartTest, TheMeshsNearestPointToTheGroundIsAlwaysOneThePlayersPointReaches) {
    StartBattle(1, GameMode::Kill, std::stoi(GetParam()));
    const engine::NavMesh* mesh = engine::NavigationSystem::Of(*world).navMesh();
    ASSERT_NE(mesh, nullptr);
    const engine::Vector3 from = GameMgr::Instance->gameControll->currentLevel->playerPoint->position();
    int raised = 0, unreached = 0;
    for (float x = -100; x <= 100; x += 2)
        for (float z = -100; z <= 100; z += 2) {
            const auto hits = engine::Physics::RaycastAll({x, 60, z}, {0, -1, 0}, 120, kStaticGeometry);
            if (hits.empty()) continue;
            const auto ground = std::min_element(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
                return a.point.y < b.point.y;
            });
            // The reaches of a search for cover and of a wander's destination.
            for (const float reach : {1.5f, 4.0f}) {
                const auto hit = mesh->SamplePosition(ground->point, reach);
                if (!hit || hit->position.y < ground->point.y + 0.3f) continue;
                ++raised;
                if (mesh->CalculatePath(from, hit->position).status == engine::NavMeshPathStatus::Complete) continue;
                if (++unreached <= 5)
                    ADD_FAILURE() << "from the ground at (" << x << ", " << z << ") within " << reach
                                  << " the mesh's nearest point (" << hit->position.x << ", " << hit->position.y
                                  << ", " << hit->position.z << ") is not reached from the player's point";
            }
        }
    EXPECT_EQ(unreached, 0) << "of " << raised << " raised nearest points";
}

INSTANTIATE_TEST_SUITE_P(Maps, BattleMapStartTest, ::testing::ValuesIn(kMaps), MapName);

}  // namespace tf::testing
