// The fingerprint layer on libfprint's virtual image reader: enrolment of
// synthetic fingers, then scans that libfprint's own matcher compares with
// the enrolled templates.
#include "fingerfixture.h"
#include "support/testrunner.h"

#include <platform/devices/fingerprint.h>

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QTest>

using namespace devices;

class tst_fingerprint : public QObject {
    Q_OBJECT

    FingerprintReader* reader_ = nullptr;

private slots:
    void initTestCase() {
        fpfix::useVirtualImageReader();
        ReaderCollection readers;
        QCOMPARE(readers.Count(), 1);
        reader_ = readers.Item(1);
        QVERIFY(reader_);
        QCOMPARE(reader_->driver(), QStringLiteral("virtual_image"));
        QVERIFY(!readers.Item(0));
        QVERIFY(!readers.Item(2));
    }

    // libfprint's callbacks come through Qt's own loop, not a loop of ours.
    void glibDispatcher() {
        QVERIFY(QByteArray(QAbstractEventDispatcher::instance()->metaObject()->className()).contains("Glib"));
    }

    void enrolAndVerify() {
        const FingerprintTemplate left = fpfix::enrol(reader_, 1);
        QVERIFY(!left.isEmpty());
        const FingerprintTemplate right = fpfix::enrol(reader_, 2);
        QVERIFY(!right.isEmpty());

        // Templates survive their stored form.
        FingerprintTemplate leftBack, rightBack;
        QCOMPARE(leftBack.Import(left.Export()), 0);
        QCOMPARE(rightBack.Import(right.Export()), 0);
        QVERIFY(leftBack.sameAs(left));
        QVERIFY(!leftBack.sameAs(rightBack));

        // The same finger, captured anew, matches its own template only.
        FingerprintSample s = fpfix::scan(reader_, {rightBack, leftBack}, fpfix::syntheticFinger(1, 20));
        QVERIFY(!s.features().isEmpty());
        QVERIFY(!s.Picture().isNull());
        QCOMPARE(s.Picture(60, 80).height(), 80);
        QCOMPARE(s.Compare(leftBack), FingerprintSample::Verified);
        QCOMPARE(s.Compare(rightBack), FingerprintSample::NotVerified);

        // Another finger matches neither.
        s = fpfix::scan(reader_, {leftBack, rightBack}, fpfix::syntheticFinger(3, 21));
        QVERIFY(!s.features().isEmpty());
        QCOMPARE(s.Compare(leftBack), FingerprintSample::NotVerified);
        QCOMPARE(s.Compare(rightBack), FingerprintSample::NotVerified);

        // A template outside the scan's gallery is never reported as matching.
        s = fpfix::scan(reader_, {rightBack}, fpfix::syntheticFinger(1, 22));
        QCOMPARE(s.Compare(leftBack), FingerprintSample::NotCompared);
        QCOMPARE(s.Compare(rightBack), FingerprintSample::NotVerified);

        // A scan with no gallery is a capture alone: a picture, no comparison.
        s = fpfix::scan(reader_, {}, fpfix::syntheticFinger(1, 23));
        QVERIFY(!s.Picture().isNull());
        QCOMPARE(s.Compare(leftBack), FingerprintSample::NotCompared);
    }

    // A capture the reader asks to retry is a sample without features, with
    // the quality number of the reader's complaint.
    void failedCapture_data() {
        QTest::addColumn<int>("retry");
        QTest::addColumn<int>("quality");
        QTest::newRow("general") << 0 << int(QualityNoInfo);
        QTest::newRow("too short") << 1 << int(QualityNotEnoughFeatures);
        QTest::newRow("centre finger") << 2 << int(QualityNoCentralRegion);
    }
    void failedCapture() {
        QFETCH(int, retry);
        QFETCH(int, quality);
        FingerprintTemplate t;
        QSignalSpy acquired(reader_, &FingerprintReader::SampleAcquired);
        reader_->Acquire({});
        QVERIFY(fpfix::placeBadSample(reader_, retry));
        QVERIFY(fpfix::waitFor([&] { return !acquired.isEmpty(); }, 20000));
        const auto s = acquired.first().first().value<FingerprintSample>();
        QVERIFY(s.features().isEmpty());
        QCOMPARE(s.Quality(), quality);
    }

    // A cancelled scan reports nothing; the next one works.
    void cancel() {
        QSignalSpy acquired(reader_, &FingerprintReader::SampleAcquired);
        QSignalSpy failed(reader_, &FingerprintReader::Error);
        reader_->Acquire({});
        QVERIFY(fpfix::waitFor([&] { return reader_->waitingForFinger(); }, 20000));
        reader_->Cancel();
        QVERIFY(fpfix::waitFor([&] { return !reader_->busy(); }, 20000));
        QVERIFY(acquired.isEmpty());
        QVERIFY(failed.isEmpty());
        const FingerprintSample s = fpfix::scan(reader_, {}, fpfix::syntheticFinger(4, 1));
        QVERIFY(!s.Picture().isNull());
    }

    void qualityTexts() {
        QCOMPARE(qualityText(0), QStringLiteral("Good"));
        QCOMPARE(qualityText(7), QStringLiteral("No central region"));
        QVERIFY(qualityText(8).isEmpty());
        QVERIFY(qualityText(-1).isEmpty());
    }

    void importRefusesGarbage() {
        FingerprintTemplate t;
        QVERIFY(t.Import(QByteArray("not a print")) != 0);
        QVERIFY(t.isEmpty());
        QVERIFY(t.Import(QByteArray()) != 0);
        QVERIFY(t.Export().isEmpty());
    }
};

RIS_TEST(tst_fingerprint)
#include "tst_fingerprint.moc"
