// Reading replies and configuration texts, without a server.

#include "engine/core/Log.h"
#include "services/AdUnitIds.h"
#include "services/AdsWL.h"
#include "services/SystemLanguage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using tf::AdsWL;
using tf::GameWL;

// The parser writes into the static gameWLManager, so every test starts from a fresh one; error_
// receives the parser's reason and is printed when a parse that should succeed fails.
class ConfigParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        AdsWL::gameWLManager = {};
    }
    // The console switch is global, so it is turned back on for whatever runs next.
    void TearDown() override { engine::Log::SetConsole(true); }
    bool Parse(const std::string& xml) { return adsWL_.ParseWeaponsXml(xml, &error_); }
    // The checked at() throws when the parser produced too few items, which fails the test instead
    // of reading past the end.
    const GameWL& Item(std::size_t i) const { return AdsWL::gameWLManager.gameWLS.at(i); }

    AdsWL adsWL_;
    std::string error_;
};

TEST_F(ConfigParseTest, ShowPositions) {
    const struct {
        const char* text;
        engine::Vector2 expected;
    } cases[] = {
        {"100, 20", {100, 20}}, {" 7 ,  -3 ", {7, -3}}, {"5,6,7", {5, 6}},  // a third part is ignored
        {"42", {42, 410}},                                                  // a single part sets only x
        {"+8,9", {8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this reset the case "42" would keep the y of 6 left by "5,6,7" rather than show
        // the default of 410.
        AdsWL::gameWLManager = {};
        ASSERT_TRUE(Parse(std::string("<game><ExitShowPos>") + c.text + "</ExitShowPos></game>")) << error_;
        EXPECT_EQ(AdsWL::gameWLManager.exitShowPos, c.expected);
    }
}

TEST_F(ConfigParseTest, BadValuesStopTheParseAndKeepWhatCameBefore) {
    // In turn: a wrong separator, an empty x, trailing letters, a number beyond 32 bits, an empty
    // number, a word that is no boolean, and a fraction where a whole number is needed.
    const char* bad[] = {"<MenuShowPos>1;2</MenuShowPos>",
                         "<MenuShowPos>, 2</MenuShowPos>",
                         "<id>12x</id>",
                         "<id>99999999999</id>",
                         "<id></id>",
                         "<ads><ad><MenuShow>yes</MenuShow></ad></ads>",
                         "<ads><ad><showcount>2.5</showcount></ad></ads>"};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        AdsWL::gameWLManager = {};
        // The fault sits between good values, so one parse shows both sides: id and the first item
        // were applied before it, StoreShowPos after it never is.
        EXPECT_FALSE(Parse(std::string("<game><id>5</id><ads><ad><package>p</package></ad></ads>") + b +
                           "<StoreShowPos>1,1</StoreShowPos></game>"));
        EXPECT_EQ(AdsWL::gameWLManager.id, 5);
        // For the last two texts this also means that the item holding the fault is not added.
        EXPECT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
        EXPECT_EQ(AdsWL::gameWLManager.storeShowPos, engine::Vector2(0, 410));  // after the fault: not applied
    }
}

// Unknown elements are skipped at each level, booleans are read in any letter case, and the second
// item gives only its package so that all its other fields show their defaults.
TEST_F(ConfigParseTest, ItemsReadTheirFieldsAndKeepDefaults) {
    ASSERT_TRUE(Parse(R"(<game>
        <unknown>skipped</unknown>
        <ads>
          <note>skipped</note>
          <ad><adtype>1</adtype><name> Fleet </name><package>com.f</package><img>http://i/f.png</img>
              <filename> f.png</filename><MenuShow>FALSE</MenuShow><StoreShow>True</StoreShow>
              <PlayShow>false</PlayShow><ExitShow>tRuE</ExitShow><showinterval>60</showinterval>
              <showcount>3</showcount><extra>skipped</extra></ad>
          <ad><package>com.g</package></ad>
        </ads></game>)"))
        << error_;
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 2u);
    const GameWL& f = Item(0);
    EXPECT_EQ(f.adtype, 1);
    EXPECT_EQ(f.name, " Fleet ");  // strings are not trimmed
    EXPECT_EQ(f.filename, " f.png");
    EXPECT_EQ(f.img, "http://i/f.png");
    EXPECT_FALSE(f.bMenuShow);
    EXPECT_TRUE(f.bStoreShow);
    EXPECT_FALSE(f.bPlayShow);
    EXPECT_TRUE(f.bExitShow);
    EXPECT_EQ(f.showinterval, 60);
    EXPECT_EQ(f.showcount, 3);
    const GameWL& g = Item(1);
    EXPECT_EQ(g.adtype, 0);
    EXPECT_TRUE(g.bMenuShow);
    EXPECT_FALSE(g.bStoreShow);
    EXPECT_TRUE(g.bPlayShow);
    EXPECT_FALSE(g.bExitShow);
    EXPECT_EQ(g.showinterval, 180);
    EXPECT_EQ(g.showcount, 2);
}

TEST_F(ConfigParseTest, SamePackageReplacesAndMovesToTheEnd) {
    for (const char* p : {"A", "B", "C"}) {
        GameWL g;
        g.package = p;
        // A non-default count marks the old entries, so a replaced one can be told from one that
        // was merely moved.
        g.hasShowCount = 2;
        AdsWL::gameWLManager.gameWLS.push_back(g);
    }
    ASSERT_TRUE(Parse("<game><ads><ad><package>B</package></ad><ad><package>b</package></ad></ads></game>"));
    std::vector<std::string> packages;
    for (const auto& g : AdsWL::gameWLManager.gameWLS) packages.push_back(g.package);
    // B is taken out and appended, giving A, C, B. The lower-case b matches none of them, as
    // packages are compared by case, and is added as a fourth.
    EXPECT_THAT(packages, ElementsAre("A", "C", "B", "b"));
    EXPECT_EQ(Item(2).hasShowCount, 0);  // the replacement starts afresh
}

TEST_F(ConfigParseTest, IdentifiersReplaceTheAdSettingsTrimmed) {
    ASSERT_TRUE(
        Parse("<game><plexabannerid> ca-app-pub-1/2 </plexabannerid><plexafullid>ca-app-pub-1/3</plexafullid>"
              "<vidraid>\n4618203\n</vidraid><korvexappid>abc</korvexappid>"
              "<korvexappsign>0123456789abcdef</korvexappsign></game>"));
    // Spaces and line breaks around an id are removed, unlike in the item strings. The 14
    // characters here are accepted although the settings file demands 38, so this path does not
    // apply that length rule.
    EXPECT_EQ(tf::AdUnitIds::primaryBannerId, "ca-app-pub-1/2");
    EXPECT_EQ(tf::AdUnitIds::primaryFullId, "ca-app-pub-1/3");
    EXPECT_EQ(tf::AdUnitIds::videoGameId, "4618203");
    EXPECT_EQ(tf::AdUnitIds::secondaryAppId, "abc");
    EXPECT_EQ(tf::AdUnitIds::secondaryAppSign, "0123456789abcdef");
}

TEST_F(ConfigParseTest, IdentifiersAreNotWrittenToTheLogInTheClear) {
    engine::LogCapture log;
    ASSERT_TRUE(
        Parse("<game><korvexappsign>feedfacecafe0123</korvexappsign><plexafullid>ca-app-pub-99/77</plexafullid>"
              "</game>"));
    EXPECT_FALSE(log.ContainsSubstring("feedfacecafe0123"));
    EXPECT_FALSE(log.ContainsSubstring("ca-app-pub-99/77"));
    // The element's name must still be logged, which shows that the identifier was reported with
    // its value left out.
    EXPECT_TRUE(log.ContainsSubstring("korvexappsign"));
}

// A reply whose rc is missing, fractional or out of range is dropped whole: rc becomes -1 and even
// a valid msg is lost. 4294967296 is 2 to the power 32, which cut to 32 bits would turn into 0,
// the code of the successful reply.
TEST_F(ConfigParseTest, RepliesAreReadWithRcAsNumberOrDigits) {
    const struct {
        const char* body;
        int rc;
        const char* msg;
    } cases[] = {
        {R"({"rc": 0, "msg": "ok", "data": "<game/>"})", 0, "ok"},
        {R"({"rc": "12", "msg": "later"})", 12, "later"},
        {R"({"rc": -4})", -4, ""},
        {R"({"rc": 1.5, "msg": "x"})", -1, ""},
        {R"({"rc": 4294967296})", -1, ""},
        {R"({"msg": "no rc"})", -1, ""},
        {"[0]", -1, ""},
        {"{", -1, ""},
        {"", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const tf::RMD r = adsWL_.getRMD(c.body);
        EXPECT_EQ(r.rc, c.rc);
        EXPECT_EQ(r.msg, c.msg);
    }
    EXPECT_EQ(adsWL_.getRMD(R"({"rc": 0, "data": "<game/>"})").data, "<game/>");
}

// Encoding and modifier after the language and region are ignored. Chinese has separate numbers
// for zh_CN, zh_TW and plain zh, and anything unknown, empty or "C" gives 42. The numbers are
// shared with the server, so reordering the enumeration would break them.
TEST(SystemLanguageTest, LocalesMapToTheServersNumbering) {
    const struct {
        const char* locale;
        int index;
    } cases[] = {{"en_US.UTF-8", 10}, {"af_ZA", 0},  {"fr", 14}, {"pt_BR.UTF-8@x", 28},
                 {"zh_CN.UTF-8", 40}, {"zh_TW", 41}, {"zh", 6},  {"nb_NO", 26},
                 {"vi_VN", 39},       {"C", 42},     {"", 42},   {"xx_YY", 42}};
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(tf::LanguageOfLocale(c.locale)), c.index) << c.locale;
}

}  // namespace
