/*
 * Tests the single-instance guard and the restart handler that ShowError consults. The guard tests
 * take a lock in a temporary folder and check three things: only one guard gets it, destroying a
 * guard frees it, and a lock file left by an ended process does not block. The handler tests
 * install a handler built from an ask callback and a connect callback, together with a recording
 * display. They call ShowError and count the calls. cleanup clears the handler and the display so
 * no test sees another test's callbacks.
 */
#include <QtTest>

#include "base/show_error.h"
#include "shell/ui/restart_handler.h"
#include "shell/ui/single_instance.h"
#include "support/file_bytes.h"
#include "support/recording_display.h"

using namespace korvex;
using namespace korvex::test;

class ShellCoreTest : public QObject {
    Q_OBJECT

  private slots:
    // dir_ is a member created once for the whole test object, so every guard test shares the same
    // folder and lock file.
    void init() { QVERIFY(dir_.isValid()); }
    void cleanup() {
        SetRestartHandler({});
        SetErrorDisplay(nullptr);
    }

    void secondGuardIsRefused() {
        SingleInstanceGuard first(dir_.path());
        SingleInstanceGuard second(dir_.path());
        // The first guard to call TryTake wins. Its lock file has the fixed name checked below.
        QVERIFY(first.TryTake());
        QVERIFY(!second.TryTake());
        QVERIFY(QFileInfo::exists(dir_.filePath("OneOnlyKORVEX10SE.lock")));
    }

    void releasedGuardCanBeTakenAgain() {
        {
            // The guard is destroyed at the end of this block, which must free the lock for the
            // next guard.
            SingleInstanceGuard first(dir_.path());
            QVERIFY(first.TryTake());
        }
        SingleInstanceGuard next(dir_.path());
        QVERIFY(next.TryTake());
    }

    void lockOfACrashedInstanceDoesNotBlock() {
        // A lock file naming a process that has ended, as a crash leaves it behind.
        QProcess ended;
        // The process is waited for until it ends, so its pid names a process that is no longer
        // running.
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted());
        const qint64 deadPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        // The file holds the dead pid, a program name and this machine's host name, one per line.
        QVERIFY(WriteBytes(dir_.filePath("OneOnlyKORVEX10SE.lock"),
                           QByteArray::number(deadPid) + "\nkorvex12\n" +
                               QSysInfo::machineHostName().toUtf8() + "\n"));
        SingleInstanceGuard guard(dir_.path());
        QVERIFY(guard.TryTake());
    }

    void proceedRunsConnectAndShowsNothing() {
        RecordingDisplay display;
        SetErrorDisplay(&display);
        int asked = 0;
        int connects = 0;
        // The handler asks once and answers yes, so a -96 error runs connect once and shows no
        // message.
        SetRestartHandler(MakeRestartHandler(
            [&] {
                ++asked;
                return true;
            },
            [&] { ++connects; }));
        ShowError(-96);
        QCOMPARE(asked, 1);
        QCOMPARE(connects, 1);
        QVERIFY(display.shown.empty());
    }

    void declineShowsTheMessage() {
        RecordingDisplay display;
        SetErrorDisplay(&display);
        int connects = 0;
        // Answering no skips connect, so the message for -96 is shown.
        SetRestartHandler(MakeRestartHandler([] { return false; }, [&] { ++connects; }));
        ShowError(-96);
        QCOMPARE(connects, 0);
        QCOMPARE(display.shown, std::vector<std::string>{"Communication Error (-96)"});
    }

    void eachAnswerAppliesToItsOwnFailure() {
        RecordingDisplay display;
        SetErrorDisplay(&display);
        std::vector<bool> answers{false, true};
        int connects = 0;
        // Answers are used in order: no for the first failure, yes for the second. That gives one
        // connect and one shown message.
        SetRestartHandler(MakeRestartHandler(
            [&] {
                const bool answer = answers.front();
                answers.erase(answers.begin());
                return answer;
            },
            [&] { ++connects; }));
        ShowError(-96);
        ShowError(-96);
        QCOMPARE(connects, 1);
        QCOMPARE(display.shown.size(), std::size_t{1});
    }

    void otherCodesDoNotAsk() {
        RecordingDisplay display;
        SetErrorDisplay(&display);
        int asked = 0;
        SetRestartHandler(MakeRestartHandler(
            [&] {
                ++asked;
                return true;
            },
            [] {}));
        // A code other than -96 never asks the handler, and its message is shown directly.
        ShowError(-89);
        QCOMPARE(asked, 0);
        QCOMPARE(display.shown.size(), std::size_t{1});
    }

  private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(ShellCoreTest)
#include "test_shell_core.moc"
