/*
 * Checks the translation helpers. TransText and TransText2 look a text up through the resource
 * loader for the PropsString's language and keep the text's outer blanks and apostrophes. They
 * give the text back unchanged when the language is chs in any case, when the text is blank or
 * when the loader fails. The loader is created once per thread, with the language of that moment,
 * and both functions share it; that is why each case runs on a fresh thread. CountBlanks,
 * LangFieldName and SetFormFont are checked too, as is the rule that a call leaves the caller's
 * pending error as it found it.
 */
#include "services/translate.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/object_factory.h"
#include "qrvvesmar/error.h"
#include "services/err_object.h"
#include "services/login_fixture.h"
#include "suite/resource_loader.h"

namespace qrv {
namespace {

using testing::ScopedLogin;

// The component keeps its loaders per thread for its whole life; each case
// runs on a thread of its own so that it starts with none.
void OnFreshThread(const std::function<void()>& body) { std::thread(body).join(); }

// Shared by the test body and every loader made on its threads: how many loaders were created,
// each key asked, the language of each call, and whether calls fail.
struct LoaderLog {
    int created = 0;
    std::vector<std::string> keys;
    std::vector<std::string> languages;
    bool fail = false;
};

// A loader that records what it is asked and answers the key in brackets:
// [key] from LoadString, {key} from LoadString2; or fails when told to.
class RecordingLoader : public suite::ResLoader {
  public:
    explicit RecordingLoader(LoaderLog& log) : log_(log) { ++log_.created; }
    std::string LoadString(const std::string& text) override { return Answer("[" + text + "]"); }
    std::string LoadString2(const std::string& text) override { return Answer("{" + text + "}"); }

  private:
    std::string Answer(const std::string& bracketed) {
        // The key is the bracketed answer without its first and last character.
        log_.keys.push_back(bracketed.substr(1, bracketed.size() - 2));
        // Records, for each call, the language the loader reports.
        log_.languages.push_back(LanguageID());
        // Throws only after the call is logged, so failed lookups still appear in keys.
        if (log_.fail) throw Error(53, "File not found: voz", suite::kResLoaderProgId);
        return bracketed;
    }
    LoaderLog& log_;
};

class Translate : public testing::WithServiceObjects {
  protected:
    // Puts the recording loader under the resource loader's ProgID.
    void UseRecordingLoader() {
        // Capturing this is sound because every thread is joined before the test, and with it
        // log_, ends.
        GlobalObjectFactory().Register(suite::kResLoaderProgId,
                                       [this] { return std::make_unique<RecordingLoader>(log_); });
    }

    LoaderLog log_;
};

TEST_F(Translate, CatalogTranslationsPerLanguage) {
    struct Case {
        const char* props;
        const char* text;
        const char* expected;
    } cases[] = {
        {"Language=cht", "确定", "確定"},
        {"Language=en", "确定", "OK"},
        {"UserName=a;Language=EN;", "取消", "Cancel"},
        {"Language=en", "  '科目代码' ", "  'Account Code' "},
        {"Language=en", "没有这句话", "没有这句话"},
        // the source language, in any case, is never looked up
        {"Language=CHS", "确定", "确定"},
        {"Language=chs", "确定", "确定"},
        {"Language=Chs", "确定", "确定"},
        // a language without a catalog, or none: the loader fails, the text stays
        {"Language=fr", "确定", "确定"},
        {"UserName=a", "确定", "确定"},
    };
    // Each case runs on its own thread with its own login, so the loader is created with that
    // case's language.
    for (const Case& c : cases) {
        OnFreshThread([&] {
            ScopedLogin login(c.props);
            EXPECT_EQ(TransText(c.text), c.expected) << c.props << " " << c.text;
            EXPECT_EQ(TransText2(c.text), c.expected) << c.props << " " << c.text;
        });
    }
}

TEST_F(Translate, BlanksAndApostrophesSurviveTheLookup) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;
    } cases[] = {
        {"  '科目' ", "科目", "  '[科目]' "},
        {"科目", "科目", "[科目]"},
        {"'科目", "科目", "'[科目]"},
        {"科目' ", "科目", "[科目]' "},
        // an inner apostrophe becomes a blank in the key and is not restored
        {"a'b", "a b", "[a b]"},
        {" a ' b ", "a   b", " [a   b] "},
    };
    // The loader answers with the key in brackets, which shows exactly which key was asked and
    // where the kept blanks and apostrophes are put back.
    UseRecordingLoader();
    for (const Case& c : cases) {
        // The log is shared by all cases, so its keys are cleared before each one.
        log_.keys.clear();
        OnFreshThread([&] {
            ScopedLogin login("Language=en");
            EXPECT_EQ(TransText(c.text), c.expected) << c.text;
        });
        // Each call makes one lookup, with outer blanks and apostrophes removed: "  '科目' " is
        // asked as 科目, and both are put back around "[科目]".
        EXPECT_EQ(log_.keys, std::vector<std::string>{c.key}) << c.text;
    }
}

TEST_F(Translate, TransText2AsksTheSecondLoadMethod) {
    UseRecordingLoader();
    OnFreshThread([&] {
        ScopedLogin login("Language=cht");
        EXPECT_EQ(TransText2(" 科目号"), " {科目号}");
        EXPECT_EQ(TransText(" 科目号"), " [科目号]");
    });
    EXPECT_EQ(log_.created, 1);  // both share one loader
}

TEST_F(Translate, WithoutALanguagePairTextsAreLookedUpWithAnEmptyCode) {
    UseRecordingLoader();
    OnFreshThread([&] {
        ScopedLogin login("UserName=a;DBType=sqlite");
        EXPECT_EQ(TransText("科目"), "[科目]");
    });
    // With no Language key, the loader is still made and is given an empty language code.
    EXPECT_EQ(log_.languages, std::vector<std::string>{""});
}

TEST_F(Translate, SourceLanguageAndBlankTextsCreateNoLoader) {
    UseRecordingLoader();
    OnFreshThread([&] {
        ScopedLogin login("Language=Chs");
        EXPECT_EQ(TransText("确定"), "确定");
        testing::PutPropsString("Language=en");
        // Blank texts skip the lookup even after the language changes to en, so no loader is ever
        // created.
        for (const char* blank : {"", " ", "   "}) EXPECT_EQ(TransText(blank), blank);
    });
    EXPECT_EQ(log_.created, 0);
}

TEST_F(Translate, LoaderKeepsTheLanguageOfItsCreation) {
    OnFreshThread([&] {
        ScopedLogin login("Language=en");
        EXPECT_EQ(TransText("确定"), "OK");
        testing::PutPropsString("Language=cht");
        // The en loader made at the first call is kept, even though the store now says cht.
        EXPECT_EQ(TransText("确定"), "OK");
        EXPECT_EQ(TransText2("取消"), "Cancel");
    });
    OnFreshThread([&] {
        ScopedLogin login("Language=cht");
        // A new thread creates a new loader, this time for cht.
        EXPECT_EQ(TransText("确定"), "確定");
    });
}

TEST_F(Translate, FailingOrMissingLoaderGivesTheUntranslatedText) {
    UseRecordingLoader();
    log_.fail = true;
    OnFreshThread([&] {
        ScopedLogin login("Language=en");
        EXPECT_EQ(TransText("  '科目' "), "  '科目' ");
        EXPECT_EQ(TransText2("科目"), "科目");
    });
    // Both calls reached the loader and failed, and each gave its input back unchanged, blanks and
    // apostrophes included.
    EXPECT_EQ(log_.keys.size(), 2u);

    // With no loader registered, creating one fails and the text stays as it is.
    GlobalObjectFactory().Unregister(suite::kResLoaderProgId);
    OnFreshThread([&] {
        ScopedLogin login("Language=en");
        EXPECT_EQ(TransText("确定"), "确定");
    });
}

TEST_F(Translate, CallersPendingErrorIsTheSameAfterTheCall) {
    const ErrObject pending{5, "Invalid procedure call", "frmVesmar", 1001, "qrv.chm"};
    UseRecordingLoader();
    for (bool fail : {false, true}) {
        log_.fail = fail;
        OnFreshThread([&] {
            ScopedLogin login("Language=en");
            // Set inside the thread because Err() is kept per thread.
            Err() = pending;
            TransText("科目");
            // Whether the loader works or fails, the caller's error is restored after the call.
            EXPECT_EQ(Err(), pending) << "failing loader: " << fail;
            TransText2("科目");
            EXPECT_EQ(Err(), pending) << "failing loader: " << fail;
        });
    }
}

TEST_F(Translate, NoPendingErrorStaysNone) {
    UseRecordingLoader();
    log_.fail = true;
    OnFreshThread([&] {
        ScopedLogin login("Language=en");
        TransText("科目");
        // A failing loader's error is not left behind.
        EXPECT_EQ(Err(), ErrObject());
    });
}

// CountBlanks removes spaces from one end of the text in place and returns how many it removed.
// Only " " counts, so a tab stops it. For "  ab ", the leading end gives 2 and "ab ", and the
// trailing end gives 1 and "  ab".
TEST(CountBlanks, RemovesAndCountsBlanksAtOneEnd) {
    struct Case {
        const char* text;
        bool leading;
        long count;
        const char* rest;
    } cases[] = {
        {"  ab ", true, 2, "ab "}, {"  ab ", false, 1, "  ab"}, {"ab", true, 0, "ab"},
        {"ab", false, 0, "ab"},    {"   ", true, 3, ""},        {"   ", false, 3, ""},
        {"", true, 0, ""},         {"\tab", true, 0, "\tab"},   {" 科 目 ", false, 1, " 科 目"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CountBlanks(text, c.leading), c.count) << '"' << c.text << '"';
        EXPECT_EQ(text, c.rest) << '"' << c.text << '"';
    }
}

// With Language exactly "chs", the name is kept as it is, blanks included. Otherwise it is trimmed
// and "_" plus the code is appended, so "CHS" gives "FName_CHS" and no Language key gives
// "FName_".
TEST_F(Translate, LangFieldNameAppendsTheLanguageCodeUnlessItIsExactlyChs) {
    struct Case {
        const char* props;
        const char* name;
        const char* field;
    } cases[] = {
        {"Language=chs", "FName", "FName"},
        {"Language=chs", " FName ", " FName "},
        {"Language=cht", "FName", "FName_cht"},
        {"Language=cht", " FName ", "FName_cht"},
        {"Language=CHS", "FName", "FName_CHS"},
        {"Language=en", "FName", "FName_en"},
        {"UserName=a", "FName", "FName_"},
        {"", "FName", "FName"},  // the suite's language, "chs"
    };
    for (const Case& c : cases) {
        ScopedLogin login(c.props);
        EXPECT_EQ(LangFieldName(c.name), c.field) << c.props;
    }
}

class Form : public suite::FormWithFont {
  public:
    suite::FormFont& Font() override { return font; }
    // The form starts with a GB2312 font, so a test can see whether SetFormFont replaced it.
    suite::FormFont font{"宋体", 9, suite::kGb2312Charset};
};

TEST_F(Translate, FormFontFollowsTheLanguageTakenAtTheFirstCall) {
    OnFreshThread([&] {
        ScopedLogin login("Language=cht");
        Form first;
        SetFormFont(first);
        EXPECT_EQ(first.font.family, "Noto Sans CJK TC");
        testing::PutPropsString("Language=en");
        Form second;
        SetFormFont(second);
        // The second form still gets the traditional Chinese font, because the language was taken
        // at the thread's first call and kept.
        EXPECT_EQ(second.font.family, "Noto Sans CJK TC");
    });
    OnFreshThread([&] {
        ScopedLogin login("Language=en");
        Form form;
        SetFormFont(form);
        EXPECT_EQ(form.font.family, "Noto Sans");
    });
}

TEST_F(Translate, FormFontRaisesWhenTheLoaderCannotBeCreated) {
    // Without the form resource loader, SetFormFont raises and leaves the font as it was.
    GlobalObjectFactory().Unregister(suite::kFrmResLoaderProgId);
    OnFreshThread([&] {
        ScopedLogin login("Language=en");
        Form form;
        EXPECT_THROW(SetFormFont(form), Error);
        EXPECT_EQ(form.font.family, "宋体");
    });
}

}  // namespace
}  // namespace qrv
