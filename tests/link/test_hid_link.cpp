#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "base/wait.h"
#include "link/hid_device_selection.h"
#include "link/hid_link.h"
#include "link/hidapi_port.h"
#include "support/fake_hid_port.h"

using namespace korvex;
using namespace korvex::test;

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<std::size_t>)

class HidLinkTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetTimeScale(0); }

    void init() {
        script_ = FakeHidPort::Script{};
        link_ = std::make_unique<HidLink>(std::make_unique<FakeHidPort>(script_));
        link_->SetReadTimeoutMs(50);
    }

    void instrumentIsChosenByExactProductString_data() {
        QTest::addColumn<std::vector<std::string>>("products");
        QTest::addColumn<std::vector<std::size_t>>("matches");
        QTest::newRow("trailing blank and lower case are not it")
            << std::vector<std::string>{"KORVEX-12 ", "korvex-12", "KORVEX-1", "KORVEX-12"}
            << std::vector<std::size_t>{3};
        QTest::newRow("two instruments: enumeration order")
            << std::vector<std::string>{"USB Mouse", "KORVEX-12", "KORVEX-12"}
            << std::vector<std::size_t>{1, 2};
        QTest::newRow("none") << std::vector<std::string>{"", "KORVEX-37"}
                              << std::vector<std::size_t>{};
    }
    void instrumentIsChosenByExactProductString() {
        QFETCH(std::vector<std::string>, products);
        QFETCH(std::vector<std::size_t>, matches);
        QCOMPARE(MatchingDevices(products, kProductString), matches);
    }

    void productStringConversion() {
        QCOMPARE(ProductStringText(L"KORVEX-12"), std::string("KORVEX-12"));
        QCOMPARE(ProductStringText(nullptr), std::string());
        QCOMPARE(ProductStringText(L"Caf\u00e9 \u20ac"), std::string("Caf\xe9 ?"));
        const std::wstring longName(80, L'K');
        QCOMPARE(ProductStringText(longName.c_str()), std::string(kProductStringChars, 'K'));
    }

    void hidapiPortWithoutTheDevice() {
        const auto port = MakeHidapiPort();
        QVERIFY(!port->Open("no such device \x7f"));
        QVERIFY(!port->IsOpen());
        QVERIFY(!port->Write(Report{}));
        Report report{};
        QCOMPARE(port->Read(report, 0), ReadStatus::Failed);
    }

    void productNameKeepsTheLastFound() {
        QCOMPARE(link_->ProductName(), std::string());
        QVERIFY(link_->FindDevice());
        QCOMPARE(link_->ProductName(), std::string("KORVEX-12"));
        script_.deviceAttached = false;
        QVERIFY(!link_->FindDevice());
        QCOMPARE(link_->ProductName(), std::string("KORVEX-12"));
    }

    void unansweredReadClearsTheReport_data() {
        QTest::addColumn<bool>("readsFail");
        QTest::newRow("time-out") << false;
        QTest::newRow("read failure") << true;
    }
    void unansweredReadClearsTheReport() {
        QFETCH(bool, readsFail);
        QVERIFY(link_->FindDevice());
        script_.readsFail = readsFail;
        Report report;
        report.fill(0xFF);
        QVERIFY(!link_->HidReadReport(report));
        QCOMPARE(report, Report{});
    }

    // The answer is handed over by a timer: it only arrives if the wait lets events through.
    void readWaitKeepsEventsFlowing() {
        QVERIFY(link_->FindDevice());
        link_->SetReadTimeoutMs(5000);
        const Report answer = AnswerReport(1, "\x06*VEVERSION 1.07\r");
        QTimer::singleShot(30, [&] { script_.input.push_back(answer); });
        Report report{};
        QVERIFY(link_->HidReadReport(report));
        QCOMPARE(report, answer);
    }

    void instrumentPluggedInAgainIsFound() {
        QVERIFY(link_->FindDevice());
        link_->CloseHid();  // unplugged: the next write fails and searches again
        QVERIFY(link_->HidWriteReport(Report{}));
        QCOMPARE(script_.writeAttempts, 2);
        QCOMPARE(script_.written.size(), 1u);
    }

  private:
    FakeHidPort::Script script_;
    std::unique_ptr<HidLink> link_;
};

QTEST_GUILESS_MAIN(HidLinkTest)
#include "test_hid_link.moc"
