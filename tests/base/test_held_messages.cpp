/*
 * Checks HeldMessages. While a HeldMessages object exists, the codes passed to ShowError are kept
 * instead of displayed, and on Release they are shown together with the transfer's result. init
 * installs a RecordingDisplay that collects each shown text, plus a restart handler that counts
 * prompts and returns restartAnswer_. Tests can therefore see both what appeared and whether the
 * -96 restart prompt ran. cleanup removes both, so code outside these tests shows messages
 * normally.
 */
#include <QtTest>
#include <string>
#include <vector>

#include "base/show_error.h"
#include "support/recording_display.h"

using namespace korvex;
using namespace korvex::test;

// Lets these vectors serve as QTest data columns, fetched with QFETCH and compared with QTEST.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// The expected display text for -98, spaced exactly as it is shown.
const std::string kUserBreakText = "User  Break (-98)";

}  // namespace

// A transfer holds the messages the link raises and shows them once it has ended.
class HeldMessagesTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        display_.Clear();
        SetErrorDisplay(&display_);
        restartPrompts_ = 0;
        restartAnswer_ = false;
        SetRestartHandler([this] {
            ++restartPrompts_;
            return restartAnswer_;
        });
    }

    void cleanup() {
        SetErrorDisplay(nullptr);
        SetRestartHandler(nullptr);
    }

    void nothingIsShownOrPromptedWhileHeld() {
        HeldMessages held;
        ShowError(-89);
        ShowError(-96);
        ShowError(-98);
        QVERIFY(display_.shown.empty());
        QCOMPARE(restartPrompts_, 0);
    }

    // Release shows each distinct kept code once, in the order it was first raised, then the
    // result unless that code was already kept. Codes without a message, such as 0, -18 and 114,
    // are dropped, and a result of 0 adds nothing.
    void releaseShowsEachKeptCodeOnceThenTheResult_data() {
        QTest::addColumn<std::vector<int>>("raised");
        QTest::addColumn<int>("result");
        QTest::addColumn<std::vector<std::string>>("shown");
        QTest::newRow("in the order first raised, then the result")
            << std::vector<int>{-89, -96, -89} << -98
            << std::vector<std::string>{kUnableToOpenText, kCommunicationErrorText, kUserBreakText};
        QTest::newRow("result already kept is shown once, in its place")
            << std::vector<int>{-96, -89} << -96
            << std::vector<std::string>{kCommunicationErrorText, kUnableToOpenText};
        QTest::newRow("codes without a message are ignored")
            << std::vector<int>{0, -18, 114, -89} << 0
            << std::vector<std::string>{kUnableToOpenText};
        QTest::newRow("nothing kept: the result alone")
            << std::vector<int>{} << -98 << std::vector<std::string>{kUserBreakText};
        QTest::newRow("nothing kept, success: nothing")
            << std::vector<int>{} << 0 << std::vector<std::string>{};
    }
    void releaseShowsEachKeptCodeOnceThenTheResult() {
        QFETCH(std::vector<int>, raised);
        QFETCH(int, result);
        HeldMessages held;
        for (const int code : raised) {
            ShowError(code);
        }
        held.Release(result);
        QTEST(display_.shown, "shown");
    }

    // The restart prompt still comes for -96, but only once the transfer is over.
    void restartPromptFollowsTheRelease_data() {
        QTest::addColumn<bool>("proceed");
        QTest::addColumn<std::vector<std::string>>("shown");
        QTest::newRow("proceed: no message") << true << std::vector<std::string>{kUserBreakText};
        QTest::newRow("decline: the message")
            << false << std::vector<std::string>{kCommunicationErrorText, kUserBreakText};
    }
    void restartPromptFollowsTheRelease() {
        QFETCH(bool, proceed);
        // -96 is raised twice but prompts only once, at release. A true answer from the handler
        // suppresses the communication message, while false shows it before the result.
        restartAnswer_ = proceed;
        HeldMessages held;
        ShowError(-96);
        ShowError(-96);
        QCOMPARE(restartPrompts_, 0);
        held.Release(-98);
        QCOMPARE(restartPrompts_, 1);
        QTEST(display_.shown, "shown");
    }

    // A transfer that ends without releasing must not swallow later messages.
    void holdEndsWithItsOwner() {
        {
            HeldMessages held;
            ShowError(-89);
        }
        // Destroying the holder without Release drops the kept -89 instead of showing it, and
        // afterwards ShowError displays directly again.
        QVERIFY(display_.shown.empty());
        ShowError(-98);
        QCOMPARE(display_.shown, std::vector<std::string>{kUserBreakText});
    }

    // After the first Release, a second one shows nothing, not even its own -98 result.
    void secondReleaseShowsNothing() {
        HeldMessages held;
        ShowError(-89);
        held.Release(0);
        held.Release(-98);
        QCOMPARE(display_.shown, std::vector<std::string>{kUnableToOpenText});
    }

  private:
    RecordingDisplay display_;
    // Counts calls to the restart handler; init resets it because one object serves every test.
    int restartPrompts_ = 0;
    bool restartAnswer_ = false;
};

QTEST_GUILESS_MAIN(HeldMessagesTest)
#include "test_held_messages.moc"
