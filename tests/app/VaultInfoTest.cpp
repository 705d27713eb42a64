// A scene description's Vault element read into a VaultInfo.
#include "app/VaultInfo.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

struct VaultCase {
    const char* name;
    const char* xml;
    const char* id;
    bool persistent;
};

class VaultInfoXmlTest : public testing::TestWithParam<VaultCase> {};

TEST_P(VaultInfoXmlTest, ReadsIdAndPersistent)
{
    TiXmlDocument document;
    document.Parse(GetParam().xml);
    ASSERT_NE(document.RootElement(), nullptr);
    VaultInfo info;
    info.loadFromXML(document.RootElement());
    EXPECT_EQ(info.getId(), GetParam().id);
    EXPECT_EQ(info.isPersistent(), GetParam().persistent);
}

const VaultCase kVaultCases[] = {
    {"NoAttributes", "<Vault/>", "", false},
    {"IdOnly", "<Vault id=\"common.dat\"/>", "common.dat", false},
    {"PersistentOne", "<Vault id=\"a.dat\" persistent=\"1\"/>", "a.dat", true},
    {"PersistentAnyNonZero", "<Vault id=\"a.dat\" persistent=\"7\"/>", "a.dat", true},
    {"PersistentZero", "<Vault id=\"a.dat\" persistent=\"0\"/>", "a.dat", false},
    {"PersistentLeadingDigits", "<Vault persistent=\"2x\"/>", "", true},
    {"PersistentNoNumber", "<Vault persistent=\"yes\"/>", "", false},
};

INSTANTIATE_TEST_SUITE_P(Attributes, VaultInfoXmlTest, testing::ValuesIn(kVaultCases),
                         [](const testing::TestParamInfo<VaultCase>& info) { return std::string(info.param.name); });

}  // namespace
