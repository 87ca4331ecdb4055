// Where the font engine finds its face files (the program's choice, VANTREL_FONT_DIR, the
// built-in default) and how a face file that cannot be loaded is reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/gdi/gdi_fixture.h"
#include "support/temp_directory.h"
#include <vantrel/platform/gdi/font_engine.h>
#include <vantrel/platform/gdi/text_ops.h>

namespace vantrel::gdi {
namespace {

namespace fs = std::filesystem;

// A folder of its own for the test running now.
class TTempDir : public vantrel::testing::TTempDirectory {
public:
    TTempDir() : TTempDirectory("fonts-" + vantrel::testing::CurrentTestName()) {}
    std::string Str() const { return Path().string(); }
};

// Every test starts and ends with no program override and VANTREL_FONT_DIR as the run had it.
class FontDirectory : public test::TGdiTest {
protected:
    void SetUp() override
    {
        test::TGdiTest::SetUp();
        // The value is copied into a string because the pointer from getenv may not survive a
        // later setenv or unsetenv.
        if (const char* named = std::getenv(kFontDirectoryVariable)) FSavedVariable = named;
        SetFontDirectory({});
    }
    void TearDown() override
    {
        // The variable must be restored before the override is dropped, since dropping it is what
        // makes the engine read the variable again. The other way round, the engine would keep a
        // directory set by this test.
        SetVariable(FSavedVariable);
        SetFontDirectory({});
        test::TGdiTest::TearDown();
    }

    static void SetVariable(const std::optional<std::string>& value)
    {
        // No value removes the variable, while an empty string leaves it set but empty. The cases
        // below need both states.
        if (value)
            ::setenv(kFontDirectoryVariable, value->c_str(), 1);
        else
            ::unsetenv(kFontDirectoryVariable);
    }

    static std::shared_ptr<const TFont> Request(int weight = 400, std::string face = "MS Sans Serif")
    {
        TFontRequest r;
        r.Height = -11;
        r.Weight = weight;
        r.FaceName = std::move(face);
        return TFontEngine::Instance().Font(r);
    }

    // The error the next plain request raises; fails the test when it raises none.
    static EFontError ErrorOfRequest()
    {
        // Other exception types are not caught here and reach the test itself.
        try {
            Request();
        } catch (const EFontError& e) {
            return e;
        }
        ADD_FAILURE() << "the request raised nothing";
        // ADD_FAILURE records the failure without leaving the function, so a blank error is
        // returned to let the caller finish.
        return EFontError("", "", TFontDirectorySource::fdsBuiltIn);
    }

    // Empty when the variable was not set at the start, so that TearDown unsets it again instead
    // of setting it to "".
    std::optional<std::string> FSavedVariable;
};

TEST_F(FontDirectory, ProgramOverEnvironmentOverBuiltIn)
{
    struct TCase {
        const char* Name;
        std::optional<std::string> Variable;
        std::string Program;
        std::string Expected;  // "" for the built-in default
        TFontDirectorySource Source;
    };
    // The directories need not exist: the test asks the engine only for its directory and source
    // and never requests a font. An empty variable counts as no choice and leads to the built-in
    // default.
    const TCase cases[] = {
        {"neither", std::nullopt, "", "", TFontDirectorySource::fdsBuiltIn},
        {"empty variable", std::string(), "", "", TFontDirectorySource::fdsBuiltIn},
        {"variable", std::string("/fonts/from-env"), "", "/fonts/from-env", TFontDirectorySource::fdsEnvironment},
        {"program alone", std::nullopt, "/fonts/from-program", "/fonts/from-program", TFontDirectorySource::fdsProgram},
        {"program over variable", std::string("/fonts/from-env"), "/fonts/from-program", "/fonts/from-program",
         TFontDirectorySource::fdsProgram},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetVariable(c.Variable);
        // Clears the previous case's override and makes the engine take up the variable just set,
        // so this call has to follow SetVariable.
        SetFontDirectory({});
        if (!c.Program.empty()) SetFontDirectory(c.Program);
        const TFontEngine& engine = TFontEngine::Instance();
        EXPECT_EQ(engine.FontDirectory(), c.Expected.empty() ? TFontEngine::BuiltInFontDirectory() : c.Expected);
        EXPECT_EQ(engine.FontDirectorySource(), c.Source);
    }
}

TEST_F(FontDirectory, TakingTheChoiceBackReadsTheVariableAgain)
{
    SetFontDirectory("/fonts/from-program");
    // While the program's choice stands, a change to the variable has no effect; the engine takes
    // it up once the choice is withdrawn.
    SetVariable(std::string("/fonts/set-later"));
    EXPECT_EQ(TFontEngine::Instance().FontDirectory(), "/fonts/from-program");
    SetFontDirectory({});
    EXPECT_EQ(TFontEngine::Instance().FontDirectory(), "/fonts/set-later");
    EXPECT_EQ(TFontEngine::Instance().FontDirectorySource(), TFontDirectorySource::fdsEnvironment);
}

TEST_F(FontDirectory, FacesComeFromTheDirectoryInUse)
{
    // A directory holding only the plain sans face: every family and style falls back to it.
    TTempDir dir;
    // The link borrows the real face from the built-in directory, so this test needs
    // DejaVuSans.ttf to be there.
    fs::create_symlink(fs::path(TFontEngine::BuiltInFontDirectory()) / "DejaVuSans.ttf", dir.Path() / "DejaVuSans.ttf");
    SetVariable(dir.Str());
    SetFontDirectory({});
    const auto sans = Request();
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->FaceName(), "DejaVu Sans");
    // A bold weight and a fixed-width family: the directory has no file of its own for either, so
    // both must come back as the plain sans face.
    for (const auto& [weight, face] : {std::pair{700, "MS Sans Serif"}, std::pair{400, "Courier New"}}) {
        const auto font = Request(weight, face);
        ASSERT_NE(font, nullptr) << face;
        EXPECT_EQ(font->FaceName(), "DejaVu Sans") << face;
    }
}

TEST_F(FontDirectory, AFaceThatCannotBeLoadedNamesItsPathAndReason)
{
    TTempDir dir;
    struct TCase {
        const char* Name;
        // Runs on an emptied folder. Doing nothing is a case too: it leaves the file missing.
        std::function<void(const fs::path& file)> Make;  // what stands where the face should be
        std::string Reason;                              // the start of the reason
    };
    const TCase cases[] = {
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"not a font",
         [](const fs::path& file) {
             std::ofstream out(file, std::ios::binary);
             out << "this is not a TrueType font, only some text in a file named like one";
         },
         "not a font file FreeType can open"},
        {"empty file", [](const fs::path& file) { std::ofstream out(file, std::ios::binary); },
         "not a font file FreeType can open"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "is a directory"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one folder, so what the last one left, be it a file or a directory, is
        // removed before the next is made.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        c.Make(dir.Path() / "DejaVuSans.ttf");
        SetFontDirectory(dir.Str());
        const EFontError e = ErrorOfRequest();
        EXPECT_EQ(e.Path(), (dir.Path() / "DejaVuSans.ttf").string());
        // rfind with position 0 can match only at the very start, so this checks that the reason
        // begins with the expected words and lets more follow.
        EXPECT_EQ(e.Reason().rfind(c.Reason, 0), 0u) << e.Reason();
        const std::string message = e.what();
        EXPECT_NE(message.find(e.Path() + ": " + e.Reason()), std::string::npos) << message;
        EXPECT_NE(message.find("set by the program"), std::string::npos) << message;
    }
}

TEST_F(FontDirectory, TheMessageSaysWhereTheDirectoryCameFrom)
{
    SetVariable(std::string("/nonexistent-font-dir"));
    SetFontDirectory({});
    const std::string message = ErrorOfRequest().what();
    // Compares the whole text, fixing the order of path, reason and origin, where the test above
    // looks only for parts of it.
    EXPECT_EQ(message,
              "cannot load font /nonexistent-font-dir/DejaVuSans.ttf: No such file or directory (the font "
              "directory named by VANTREL_FONT_DIR)");
}

TEST_F(FontDirectory, EveryTextOperationRaisesAndTheDirectoryCanBeMended)
{
    test::TCanvas canvas(80, 30);
    const HDC dc = canvas.Dc();
    SetFontDirectory("/nonexistent-font-dir");
    // Measuring calls stand beside drawing calls because both need a loaded face. GetTextFaceA
    // raises even when it is given no buffer to fill.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"TextOutA", [dc] { TextOutA(dc, 2, 2, "Text", 4); }},
        {"ExtTextOutA", [dc] { ExtTextOutA(dc, 2, 2, 0, nullptr, "Text", 4, nullptr); }},
        {"GetTextExtentPoint32A",
         [dc] {
             SIZE size{};
             GetTextExtentPoint32A(dc, "Text", 4, &size);
         }},
        {"GetTextMetricsA",
         [dc] {
             TEXTMETRICA tm;
             GetTextMetricsA(dc, &tm);
         }},
        {"GetTextFaceA", [dc] { GetTextFaceA(dc, 0, nullptr); }},
        {"DrawTextA",
         [dc] {
             RECT r{0, 0, 80, 30};
             DrawTextA(dc, "Text", -1, &r, DT_SINGLELINE);
         }},
    };
    // Looks for any pixel that differs from the canvas's white fill, so even a partly drawn glyph
    // counts as ink.
    const auto inked = [&canvas] {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
                if (canvas.At(x, y) != 0xFFFFFFu) return true;
        return false;
    };
    for (const auto& [name, operation] : operations) EXPECT_THROW(operation(), EFontError) << name;
    // The failed calls must not have left anything behind, neither glyphs nor background.
    EXPECT_FALSE(inked());

    // Goes back to the directory the run started with. The same DC then draws without being set up
    // again, so the earlier failures do not stick to it.
    SetFontDirectory({});
    ASSERT_TRUE(TextOutA(dc, 2, 2, "Text", 4));
    EXPECT_TRUE(inked()) << "text drawn once the faces load";
}

}  // namespace
}  // namespace vantrel::gdi
