// SPDX-License-Identifier: AGPL-3.0-or-later
// What the test programs do when a fixture or a tool a test needs is not there: skip the test on
// a developer's machine, fail the run under continuous integration.
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Sets an environment variable for the length of a test, then puts the old value back.
class TScopedVariable {
public:
    TScopedVariable(const char* name, const QString& value)
        : m_name(name),
          m_old(qEnvironmentVariableIsSet(name) ? std::optional<QString>(qEnvironmentVariable(name))
                                                : std::nullopt)
    {
        qputenv(m_name, value.toLocal8Bit());
    }
    ~TScopedVariable()
    {
        if (m_old)
            qputenv(m_name, m_old->toLocal8Bit());
        else
            qunsetenv(m_name);
    }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<QString> m_old;
};

TEST(TestEnvironmentTest, TheFixturesFolderCanBeNamedByTheEnvironment)
{
    QTemporaryDir dir;
    {
        const TScopedVariable named("FINTROVE_FIXTURES", dir.path() + QStringLiteral("/./"));
        EXPECT_EQ(TestEnvironment::SharedFixtures(), QDir(dir.path()).canonicalPath());
    }
    const TScopedVariable absent("FINTROVE_FIXTURES", dir.filePath(QStringLiteral("absent")));
    EXPECT_EQ(TestEnvironment::SharedFixtures(), QString());
}

struct TMissingCase {
    const char* name;
    const char* filter; // tests of this program that need what is missing
    const char* ci;     // the CI variable; none: unset
    bool withoutTools;  // PATH names an empty folder
    bool fails;
    const char* missing; // what the run reports missing
};

void PrintTo(const TMissingCase& c, std::ostream* os)
{
    *os << c.name;
}

class MissingPrerequisiteTest : public testing::TestWithParam<TMissingCase> {};

// The tests run again in a process of their own, with the fixtures folder they look for absent
// (or empty, so that the tool is what they miss) and, for the tools, a PATH that finds none.
TEST_P(MissingPrerequisiteTest, SkipsOnlyOutsideContinuousIntegration)
{
    const TMissingCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fixtures")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("FINTROVE_FIXTURES"),
        dir.filePath(c.withoutTools ? QStringLiteral("fixtures") : QStringLiteral("absent")));
    if (c.withoutTools)
        environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("fixtures")));
    if (c.ci)
        environment.insert(QStringLiteral("CI"), QString::fromLatin1(c.ci));
    else
        environment.remove(QStringLiteral("CI"));

    const TestEnvironment::TChildRun run =
        TestEnvironment::RunTestsAgain(QString::fromLatin1(c.filter), environment);
    SCOPED_TRACE(run.Output.toStdString());
    EXPECT_TRUE(run.Output.contains(QString::fromLatin1(c.missing)));
    if (c.fails) {
        EXPECT_NE(run.ExitCode, 0);
        EXPECT_TRUE(run.Output.contains(u"a run with CI=true needs it"));
        EXPECT_FALSE(run.Output.contains(u"[  SKIPPED ]"));
    } else {
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(run.Output.contains(u"[  SKIPPED ]"));
        EXPECT_FALSE(run.Output.contains(u"[  FAILED  ]"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prerequisites, MissingPrerequisiteTest,
    testing::Values(
        TMissingCase{"FixturesUnderCI", "RealStatementsTest.*", "true", false, true,
                     "shared fixtures folder"},
        TMissingCase{"FixturesUnderCIInCapitals", "RealStatementsTest.*", "TRUE", false, true,
                     "shared fixtures folder"},
        TMissingCase{"FixturesElsewhere", "RealStatementsTest.*", nullptr, false, false,
                     "shared fixtures folder"},
        TMissingCase{"FixturesWithCIOff", "RealStatementsTest.*", "false", false, false,
                     "shared fixtures folder"},
        TMissingCase{"OfxdumpUnderCI", "*FixtureConversionTest.*", "true", true, true, "ofxdump"},
        TMissingCase{"OfxdumpElsewhere", "*FixtureConversionTest.*", nullptr, true, false,
                     "ofxdump"},
        TMissingCase{"MutoolUnderCI", "Passwords/PDFPasswordTest.*", "true", true, true, "mutool"},
        TMissingCase{"MutoolElsewhere", "Passwords/PDFPasswordTest.*", nullptr, true, false,
                     "mutool"}),
    [](const testing::TestParamInfo<TMissingCase>& c) { return std::string(c.param.name); });

} // namespace
