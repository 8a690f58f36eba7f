// Membership hot paths: building the member database from a large member file,
// a portable-call lookup against it, and one full run of the form gate (which
// runs on every keystroke of the call field).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <map>

#include "app/globals.h"
#include "membership/form_gate.h"
#include "membership/member_db.h"
#include "membership/member_lookup.h"
#include "membership/qso_form.h"
#include "platform/prompts.h"

namespace {

// A data folder holding a member file of n lines; prompts are answered silently.
struct MemberFolder {
    // The responder returns each prompt's default button, so no prompt waits for a user.
    explicit MemberFolder(int n) {
        platform::setPromptResponder([](const platform::Prompt& p) { return p.defaultButton; });
        Globals::G_App_Parent = dir.path();
        // The member file gets the name held in G_Mbr_DAT_FileName, inside the temporary folder
        // just stored in G_App_Parent.
        QFile f(QDir(dir.path()).filePath(Globals::G_Mbr_DAT_FileName));
        f.open(QIODevice::WriteOnly);
        // Line i reads like "7  Name7   q7abc  ON": a number, a name, a lower-case call and ON,
        // with i repeated in the name and the call.
        for (int i = 1; i <= n; ++i)
            f.write(QStringLiteral("%1  Name%1   q%2abc  ON\n").arg(i).arg(i).toUtf8());
    }
    ~MemberFolder() {
        // Building the member database leaves a handle in G_TRELKData_DB. It is closed here and
        // the pointer set to null.
        if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
        Globals::G_TRELKData_DB = nullptr;
    }
    QTemporaryDir dir;
};

void BM_MembershipBuild(benchmark::State& state) {
    MemberFolder folder(int(state.range(0)));
    // Each iteration rebuilds from the same file. The file itself is written once, in the folder's
    // constructor.
    for (auto _ : state) benchmark::DoNotOptimize(Globals::LoadMbrDB_From_Dat_File());
}
BENCHMARK(BM_MembershipBuild)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_MemberLookup(benchmark::State& state) {
    MemberFolder folder(40000);
    // The database is built once before timing, so only the lookup is measured.
    Globals::LoadMbrDB_From_Dat_File();
    const QString call = QStringLiteral("VE3/Q31234ABC/P");
    for (auto _ : state) benchmark::DoNotOptimize(Globals::GetTRELKFromCall(call, QString()));
}
BENCHMARK(BM_MemberLookup)->Unit(benchmark::kMicrosecond);

class PlainForm : public membership::QsoForm {
public:
    // std::map::at throws std::out_of_range for a missing field, so the map must hold every field
    // the gate reads.
    QString fieldText(membership::QsoField f) const override { return text.at(f); }
    void setFieldText(membership::QsoField f, const QString& t) override { text[f] = t; }
    // The background, commit-enabled and commit-default calls do nothing here, leaving the gate's
    // own checks as the measured work.
    void setFieldBackground(membership::QsoField, const QColor&) override {}
    void setCommitEnabled(bool) override {}
    void setCommitDefault(bool) override {}
    std::map<membership::QsoField, QString> text;
};

void BM_FormGate(benchmark::State& state) {
    using membership::QsoField;
    PlainForm form;
    // The date is today's date, in the current locale's short format.
    form.text = {{QsoField::Call, "Q1ABC"},       {QsoField::Date, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)},
                 {QsoField::TimeOff, "12:40:00Z"}, {QsoField::Time, "12:34:56Z"},
                 {QsoField::Freq, "14.060000"},   {QsoField::Band, "20M"},
                 {QsoField::TxPwr, "5"},          {QsoField::GridSquare, "FN31pr"},
                 {QsoField::RxPwr, "100"}};
    // The stack form is registered as the LogEntry form only for the loop. It is unregistered with
    // nullptr afterwards, so no pointer to it stays registered.
    membership::registerQsoForm(membership::FormKind::LogEntry, &form);
    for (auto _ : state) benchmark::DoNotOptimize(Globals::OkayToLog(QStringLiteral("LogEntry")));
    membership::registerQsoForm(membership::FormKind::LogEntry, nullptr);
}
BENCHMARK(BM_FormGate)->Unit(benchmark::kMicrosecond);

}  // namespace
