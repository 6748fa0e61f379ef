// The test engine keeps the contract other tests rely on: images that are a
// known function of the text, answers set by the environment, and a record
// that names the file that answered and every release.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TestEngineRecord.h"
#include "TestSupport.h"
#include "render/EngineInterface.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kVariables[] = {
    "TESTENGINE_LOG",           "TESTENGINE_FAIL", "TESTENGINE_REFUSE_OVER",
    "TESTENGINE_REFUSE_CODE",   "TESTENGINE_ZERO", "TESTENGINE_LEADING_ZEROS",
    "TESTENGINE_BROKEN",        "TESTENGINE_KILL",
};

// Owns one loaded copy of the engine. dlopen with RTLD_NOW resolves every symbol at load, and a
// failed load throws with the dlerror text. The two dlsym results are not checked, so a missing
// export simply leaves its pointer null. Copies at different paths load as separate libraries,
// which lets one test hold two of them at once.
struct LoadedEngine {
  explicit LoadedEngine(const fs::path& file) : handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle == nullptr) throw std::runtime_error(dlerror());
    synthe = reinterpret_cast<AquesTalkSynthe*>(dlsym(handle, "AquesTalk_Synthe"));
    freeWave = reinterpret_cast<AquesTalkFreeWave*>(dlsym(handle, "AquesTalk_FreeWave"));
  }
  // The handle is closed exactly once, which is why copying is deleted below; a copy would close
  // the same handle twice.
  ~LoadedEngine() { dlclose(handle); }
  LoadedEngine(const LoadedEngine&) = delete;
  LoadedEngine& operator=(const LoadedEngine&) = delete;

  void* handle;
  AquesTalkSynthe* synthe = nullptr;
  AquesTalkFreeWave* freeWave = nullptr;
};

class TestEngineTest : public ::testing::Test {
 protected:
  // Clearing every variable first keeps settings from an earlier test from leaking in. The log is
  // then pointed into this test's own temporary folder, so each test reads a record holding only
  // its own calls.
  void SetUp() override {
    for (const char* name : kVariables) unsetenv(name);
    setenv("TESTENGINE_LOG", LogFile().c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : kVariables) unsetenv(name);
  }

  fs::path LogFile() const { return dir.path / "engine.log"; }
  // A copy of the engine in its own folder, as a voice folder would hold it.
  fs::path Copy(const std::string& folder, const fs::path& engine = testengine::EnginePath()) const {
    fs::create_directories(dir.path / folder);
    const fs::path copy = dir.path / folder / "AquesTalk.dll";
    fs::copy_file(engine, copy);
    return copy;
  }

  testsupport::TempDir dir;
};

TEST_F(TestEngineTest, ImageIsKnownFunctionOfTextAndRecordNamesCallAndRelease) {
  const fs::path file = Copy("voice");
  LoadedEngine engine(file);
  // The variable is set after loading, and the image still reflects it, so the engine reads its
  // settings at call time rather than at load.
  setenv("TESTENGINE_LEADING_ZEROS", "3", 1);
  const std::string text = "\x82\xA0;a";

  int code = 0;
  unsigned char* image = engine.synthe(text.c_str(), 150, &code);
  ASSERT_NE(image, nullptr);
  // The size reported through code must equal the byte length of the expected image, and the image
  // is compared byte for byte up to that length.
  const std::string expected = testengine::ExpectedImage(text, 3);
  ASSERT_EQ(code, static_cast<int>(expected.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), expected.size()), expected);
  engine.freeWave(image);

  const testengine::Record record = testengine::ReadRecord(LogFile());
  ASSERT_EQ(record.calls.size(), 1u);
  EXPECT_EQ(record.calls[0].speed, 150);
  EXPECT_EQ(record.calls[0].code, code);
  EXPECT_EQ(record.calls[0].text, text);
  EXPECT_EQ(record.calls[0].library, file.string());
  ASSERT_EQ(record.releases.size(), 1u);
  // The release must name the same image the call produced, and the same file, with no faults left
  // over.
  EXPECT_EQ(record.releases[0].image, record.calls[0].image);
  EXPECT_EQ(record.releases[0].library, file.string());
  EXPECT_TRUE(testengine::ReleaseFaults(record).empty());
}

TEST_F(TestEngineTest, SilentImageHasZeroSamples) {
  LoadedEngine engine(Copy("voice"));
  setenv("TESTENGINE_ZERO", "1", 1);
  int code = 0;
  unsigned char* image = engine.synthe("abc", 100, &code);
  ASSERT_NE(image, nullptr);
  // The true argument asks for the silent form of the expected image, which carries no leading
  // zeros here.
  const std::string expected = testengine::ExpectedImage("abc", 0, true);
  ASSERT_EQ(code, static_cast<int>(expected.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), expected.size()), expected);
  engine.freeWave(image);
}

// TESTENGINE_FAIL holds comma-separated entries of the text's bytes in hex, a colon, then the code
// to return. For example, 6162:105 makes "ab" fail with 105. REFUSE_OVER sets the text length
// above which a call is refused, with 202 as the code unless REFUSE_CODE gives another.
TEST_F(TestEngineTest, EnvironmentChoosesFailures) {
  struct Case {
    const char* name;
    const char* fail;
    const char* refuseOver;
    const char* refuseCode;
    std::string text;
    int expectedCode;  // 0: an image
  };
  const Case cases[] = {
      {"listed text fails", "6162:105,78:200", nullptr, nullptr, "ab", 105},
      {"second entry, lower-case hex", "7a:1,6a6b:200", nullptr, nullptr, "jk", 200},
      {"other text passes", "6162:105", nullptr, nullptr, "abc", 0},
      {"at the limit passes", nullptr, "3", nullptr, "abc", 0},
      {"over the limit refused, 202 by default", nullptr, "3", nullptr, "abcd", 202},
      {"refusal code chosen", nullptr, "3", "204", "abcd", 204},
      {"listed failure wins over the limit", "6162636465:106", "3", nullptr, "abcde", 106},
  };
  LoadedEngine engine(Copy("voice"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three variables are set or unset for every case, so one case's setting never carries
    // into the next.
    for (auto [name, value] : {std::pair{"TESTENGINE_FAIL", c.fail},
                               std::pair{"TESTENGINE_REFUSE_OVER", c.refuseOver},
                               std::pair{"TESTENGINE_REFUSE_CODE", c.refuseCode}}) {
      if (value != nullptr) setenv(name, value, 1); else unsetenv(name);
    }
    // Starting from -1 makes a call that never writes code fail the check.
    int code = -1;
    unsigned char* image = engine.synthe(c.text.c_str(), 100, &code);
    if (c.expectedCode == 0) {
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(code, static_cast<int>(testengine::ExpectedImage(c.text).size()));
      engine.freeWave(image);
    } else {
      EXPECT_EQ(image, nullptr);
      EXPECT_EQ(code, c.expectedCode);
      // A failed call is still logged, with "-" standing in the image field.
      EXPECT_EQ(testengine::ReadRecord(LogFile()).calls.back().image, "-");
    }
  }
  // Every image that succeeded was freed in the loop, so the whole record must show no faults.
  EXPECT_TRUE(testengine::ReleaseFaults(testengine::ReadRecord(LogFile())).empty());
}

TEST_F(TestEngineTest, BrokenAnswersBreakTheirPromise) {
  LoadedEngine engine(Copy("voice"));
  const std::string full = testengine::ExpectedImage("abcd");
  int code = 0;

  // "short" reports a code of 20 and returns only the first 20 bytes of the full image.
  setenv("TESTENGINE_BROKEN", "short", 1);
  unsigned char* image = engine.synthe("abcd", 100, &code);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(code, 20);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), 20), full.substr(0, 20));
  engine.freeWave(image);

  setenv("TESTENGINE_BROKEN", "oversize", 1);
  image = engine.synthe("abcd", 100, &code);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(code, static_cast<int>(full.size()));
  std::uint32_t dataSize = 0;
  // The 4 bytes at offset 40 hold the data size of the WAV header. full.size() - 44 is the true
  // data length after the 44-byte header, and "oversize" claims 1000 bytes more than that while
  // code stays truthful.
  std::memcpy(&dataSize, image + 40, 4);
  EXPECT_EQ(dataSize, full.size() - 44 + 1000);
  engine.freeWave(image);

  // "null" returns no image while still writing the full size into code.
  setenv("TESTENGINE_BROKEN", "null", 1);
  EXPECT_EQ(engine.synthe("abcd", 100, &code), nullptr);
  EXPECT_EQ(code, static_cast<int>(full.size()));

  // No faults are expected, even though the third answer never went through freeWave.
  EXPECT_TRUE(testengine::ReleaseFaults(testengine::ReadRecord(LogFile())).empty());
}

TEST_F(TestEngineTest, CopiesAnswerUnderTheirOwnPathAndFaultsShow) {
  const fs::path first = Copy("first");
  const fs::path second = Copy("second");
  LoadedEngine one(first);
  LoadedEngine two(second);
  int code = 0;
  unsigned char* fromOne = one.synthe("a", 100, &code);
  unsigned char* fromTwo = two.synthe("b", 100, &code);
  ASSERT_NE(fromOne, nullptr);
  ASSERT_NE(fromTwo, nullptr);
  one.freeWave(fromOne);

  testengine::Record record = testengine::ReadRecord(LogFile());
  ASSERT_EQ(record.calls.size(), 2u);
  EXPECT_EQ(record.calls[0].library, first.string());
  EXPECT_EQ(record.calls[1].library, second.string());
  EXPECT_NE(record.calls[0].image, record.calls[1].image);
  // fromTwo has not been freed yet, so it is the single fault listed.
  EXPECT_EQ(testengine::ReleaseFaults(record),
            std::vector<std::string>{"released 0 times: " + record.calls[1].image});

  // Released through the other copy's entry point: the record tells.
  one.freeWave(fromTwo);
  record = testengine::ReadRecord(LogFile());
  ASSERT_EQ(testengine::ReleaseFaults(record).size(), 1u);
  // rfind with position 0 tests for a prefix. After the cross release, the one fault must start by
  // naming the first copy's path.
  EXPECT_EQ(testengine::ReleaseFaults(record)[0].rfind("released by " + first.string(), 0), 0u);
}

TEST_F(TestEngineTest, VariantWithoutFreeWaveLacksOnlyThatExport) {
  // The variant still loads, because the constructor does not check its lookups; only the FreeWave
  // pointer comes back null.
  LoadedEngine engine(Copy("voice", testengine::EngineWithoutFreeWavePath()));
  EXPECT_NE(engine.synthe, nullptr);
  EXPECT_EQ(engine.freeWave, nullptr);
}

}  // namespace
