/*
 * Checks how a locale tag becomes a language and which input Device::Language listens to when
 * several are set. The tag table calls Language_From_Tag directly. The environment cases go
 * through Device::Language, fed by the override, the settable source and the three locale
 * variables. Those inputs belong to the whole process, so the fixture clears them before a case
 * and restores the variables and drops the override and source after it.
 */
#include "platform/system/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/case_name.h"

namespace sortie {
namespace {

struct Tag_Case {
  const char* tag;
  System_Language expected;
};

class Language_From_Tag_Test : public testing::TestWithParam<Tag_Case> {};

TEST_P(Language_From_Tag_Test, Maps_The_Primary_Language) {
  EXPECT_EQ(Device::Language_From_Tag(GetParam().tag), GetParam().expected) << GetParam().tag;
}

// The primary part has to match as a whole and without regard to case: "JA_jp" is Japanese, while
// "jav" is Other although it begins with "ja". The part ends at "_", "-", "." or "@", or at the
// end of the string.
INSTANTIATE_TEST_SUITE_P(Tags, Language_From_Tag_Test,
                         testing::Values(Tag_Case{"ja", System_Language::Japanese},
                                         Tag_Case{"ja_JP.UTF-8", System_Language::Japanese},
                                         Tag_Case{"ja-JP", System_Language::Japanese},
                                         Tag_Case{"JA_jp", System_Language::Japanese},
                                         Tag_Case{"ja_JP@euro", System_Language::Japanese},
                                         Tag_Case{"en", System_Language::English},
                                         Tag_Case{"en_US.UTF-8", System_Language::English},
                                         Tag_Case{"en-GB", System_Language::English},
                                         Tag_Case{"jav", System_Language::Other},
                                         Tag_Case{"de_DE.UTF-8", System_Language::Other},
                                         Tag_Case{"C", System_Language::Other},
                                         Tag_Case{"C.UTF-8", System_Language::Other},
                                         Tag_Case{"POSIX", System_Language::Other},
                                         Tag_Case{"", System_Language::Other}),
                         test::Case_Named_By<&Tag_Case::tag>{});

// The locale variables of the test process are saved and put back, so the
// cases can set them freely.
class Device_Environment_Test : public testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      // The value is copied into a string before unsetenv, because the pointer from getenv may not
      // survive a change to the environment. An unset variable becomes nullopt, which keeps it
      // apart from one set to "".
      saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(kNames[i]);
    }
    Device::Override_Language(std::nullopt);
    Device::Set_Language_Source(nullptr);
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      // The final 1 makes setenv overwrite whatever the case left behind.
      if (saved[i]) setenv(kNames[i], saved[i]->c_str(), 1);
      else unsetenv(kNames[i]);
    }
    Device::Override_Language(std::nullopt);
    Device::Set_Language_Source(nullptr);
  }
  std::optional<std::string> saved[3];
};

TEST_F(Device_Environment_Test, First_Set_Variable_Decides_In_Order_LC_ALL_LC_MESSAGES_LANG) {
  // The variables are set from the weakest to the strongest and the languages alternate, so each
  // new variable must flip the answer.
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Device::Language(), System_Language::Japanese);
  setenv("LC_MESSAGES", "en_US.UTF-8", 1);
  EXPECT_EQ(Device::Language(), System_Language::English);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Device::Language(), System_Language::Japanese);
}

TEST_F(Device_Environment_Test, Empty_Variables_Are_Passed_Over) {
  // These two exist but are empty, so getenv returns a non-null pointer for them and a null check
  // alone would stop at LC_ALL.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "", 1);
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Device::Language(), System_Language::Japanese);
}

TEST_F(Device_Environment_Test, No_Locale_At_All_Is_Other) {
  EXPECT_EQ(Device::Language(), System_Language::Other);
}

TEST_F(Device_Environment_Test, Override_Wins_Until_Cleared) {
  setenv("LANG", "en_US.UTF-8", 1);
  Device::Override_Language(System_Language::Japanese);
  EXPECT_EQ(Device::Language(), System_Language::Japanese);
  Device::Override_Language(std::nullopt);
  EXPECT_EQ(Device::Language(), System_Language::English);
}

TEST_F(Device_Environment_Test, A_Language_Source_Replaces_The_Environment_And_Null_Restores_It) {
  setenv("LANG", "en_US.UTF-8", 1);
  // The source disagrees with LANG, so the answer tells which of the two was used.
  Device::Set_Language_Source([] { return System_Language::Japanese; });
  EXPECT_EQ(Device::Language(), System_Language::Japanese);
  Device::Set_Language_Source(nullptr);
  EXPECT_EQ(Device::Language(), System_Language::English);
}

TEST_F(Device_Environment_Test, Language_Is_Read_Again_On_Every_Call) {
  setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(Device::Language(), System_Language::English);
  // An answer remembered from the first call would still be English here.
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Device::Language(), System_Language::Japanese);
}

}  // namespace
}  // namespace sortie
