// The imports fed hostile and mutated files: no crash, every file
// ends with a message, and no row stored before is changed. The fuzz target
// (scripts/prove) runs the same harness for as long as it is given.
#include "proof_fixture.h"

#include "common/imports.h"


namespace proof_tests {
namespace {

class Imports : public ProofTest {};

// The imports are fed in slices, each a test of its own, so that no one
// test runs long on a slow machine and the slices run side by side.
constexpr int kSlices = 4;
class ImportSlice : public Imports, public testing::WithParamInterface<int> {};

TEST_P(ImportSlice, HostileAndMutatedFilesEndWithAMessageAndChangeNoStoredRow)
{
    const long mutations = setting("STOREMAN_PROOF_MUTATIONS", 12);  // per import
    ASSERT_GE(proof::imports().size(), size_t(kSlices));
    const proof::StoredRows before = proof::storedRows(conn());
    const QString file = path(QStringLiteral("import.csv"));
    long fed = 0;
    for (size_t n = size_t(GetParam()); n < proof::imports().size(); n += kSlices) {
        const proof::Import& import = proof::imports()[n];
        SCOPED_TRACE(import.key.toStdString());
        std::vector<QByteArray> files = proof::seedFiles(import);
        const size_t seeds = files.size();
        for (long i = 0; i < mutations; ++i)
            files.push_back(proof::mutate(files[size_t(i) % seeds], quint32(i)));
        proof::runImports(import, files, file, [&](size_t i, const proof::ImportRun& run) {
            ++fed;
            ASSERT_TRUE(run.opened) << "file " << i << ": no window or no import button";
            ASSERT_TRUE(run.fileChosen) << "file " << i << ": " << run.messages.join('|').toStdString();
            EXPECT_TRUE(proof::endedWithItsMessage(import, files[i], run)) << "file " << i << " ended without a message";
        });
    }
    figure("files fed to the imports", fed);
    EXPECT_EQ(proof::changedStoredRows(conn(), before), QStringList());
}
INSTANTIATE_TEST_SUITE_P(Slices, ImportSlice, testing::Range(0, kSlices));

// The stored-rows check sees a changed and a deleted row but not a new one.
TEST_F(Imports, TheStoredRowsCheckSeesChangesAndDeletionsButNotNewRows)
{
    const proof::StoredRows before = proof::storedRows(conn());
    insert("wzdm", {"code", "name"}, {"NEW1", "新"});
    EXPECT_EQ(proof::changedStoredRows(conn(), before), QStringList());
    conn().exec("update wzdm set name='改' where code='P001'");
    EXPECT_EQ(proof::changedStoredRows(conn(), before), QStringList{"wzdm"});
    const proof::StoredRows again = proof::storedRows(conn());
    conn().exec("delete from ck where storename=?", {proof::stores().back()});
    EXPECT_EQ(proof::changedStoredRows(conn(), again), QStringList{"ck"});
}

}  // namespace
}  // namespace proof_tests
