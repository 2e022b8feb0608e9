// The plant session: one connection, opened only after the version record matched.
#include "plantforge/shell/PlantSession.h"

#include "plant/PointKinds.h"
#include "plantforge/core/SessionValues.h"
#include "plantforge/core/WholeNumber.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "vrno/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace plantforge {

namespace {

constexpr int kLoadSheddingPoints = 64;
constexpr int kReservedIecBase = 200000;
constexpr int kLoadSheddingDataset = 4;

const char *const kSelectVersion = "SELECT * FROM CNFRTU_DB_VERS";
const char *const kSelectGeneral = "SELECT * FROM PARAMETRI_GENERALI";
// Both tables have a CENTR_BIND column; the centre a line is bound to is the binding table's.
const char *const kSelectCentres =
    "SELECT PARMS_BIND_CENT.CENTR_BIND AS CENTR_BIND FROM PARMS_101, PARMS_BIND_CENT WHERE "
    "PARMS_101.ID_PROT = PARMS_BIND_CENT.ID_PROT AND "
    "LINE_TYPE = 1";
const char *const kInsertDataset =
    "INSERT INTO DATASET_LIST (ID, TYPE, INDX, PRIORITY, DATASETTIME) VALUES (?, ?, ?, ?, ?)";
const char *const kInsertCentreRow =
    "INSERT INTO IEC_ADDR_LIST(ID_PT,CENTRO,COMM_ADDR,IEC_ADDR,AUTOM_INDX,DATASET_ID) "
    "VALUES (?,?,0,?,?,?)";
const char *const kInsertLoadPoint =
    "INSERT INTO SINGLEPOINTINFORMATION(IndiceSPI,WTT,Descrizione,TipoPunto) VALUES (?,?,?,10)";

// Rows older editors left incomplete, each as (condition, repair). Points on the RTU's own
// cards were saved without their source code, which the card clean-up needs to find them: a
// point of the kinds below with a row in one of its kind's local detail tables gets the kind's
// local code. Cards of a single RTU were equipped without their cell.
struct Repair
{
    std::string count;
    std::string update;
};
constexpr std::uint8_t kKindsSavedWithoutSource[] = {plant::code::SinglePoint,
                                                     plant::code::DoublePoint};

std::vector<Repair> repairs()
{
    std::vector<Repair> all;
    for (const std::uint8_t code : kKindsSavedWithoutSource) {
        const plant::PointKind &kind = *plant::FindPointKind(code);
        // Names come from the catalogue.
        const std::string table = kind.table, key = kind.keyColumn;
        std::string local;
        for (const char *detail : kind.detailTablesOf(plant::Source::Local))
            local += std::string(local.empty() ? "" : " OR ") + "ID IN (SELECT " + key + " FROM " +
                     detail + ")";
        const std::string where = " WHERE TIPOPUNTO IS NULL AND (" + local + ")";
        all.push_back({"SELECT COUNT(*) FROM " + table + where,
                       "UPDATE " + table + " SET TIPOPUNTO = " +
                           std::to_string(kind.tipoPuntoOf(plant::Source::Local)) + where});
    }
    const char *cell = " WHERE INDICECELLA IS NULL AND NOT EXISTS "
                       "(SELECT 1 FROM EQUIPAGGIAMENTO WHERE INDICECELLA > 1)";
    all.push_back({std::string("SELECT COUNT(*) FROM EQUIPAGGIAMENTO") + cell,
                   std::string("UPDATE EQUIPAGGIAMENTO SET INDICECELLA = 1") + cell});
    return all;
}

// Runs the repairs a plant needs in one transaction; a plant that needs none is not written.
void repairIncompleteRows(platform::db::Connection &db)
{
    const std::vector<Repair> all = repairs();
    bool needed = false;
    for (const Repair &r : all)
        needed = needed || db.scalar(r.count).toInt() > 0;
    if (!needed)
        return;
    platform::db::Transaction transaction(db);
    for (const Repair &r : all)
        db.execute(r.update);
    transaction.commit();
}

struct DatasetRow
{
    int id, type, indx, priority, datasetTime;
};
// Buffered, buffered with priority and unbuffered: every new plant has one of each.
constexpr DatasetRow kDatasets[] = {{4, 1, 1, 0, -1}, {5, 2, 1, 2, -1}, {6, 3, 1, 0, 4}};

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A fresh name beside `target`, so the final rename stays on one file system.
QString siblingTempName(const QString &target)
{
    const QFileInfo info(target);
    QTemporaryFile temp(
        info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    if (!temp.open())
        throw platform::IoError("cannot create a file in " + info.absolutePath().toStdString() +
                                ": " + temp.errorString().toStdString());
    temp.setAutoRemove(false);
    return temp.fileName();
}

void copyFile(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::copy_file(fsPath(from), fsPath(to),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        throw platform::IoError("cannot copy " + from.toStdString() + " to " + to.toStdString() +
                                ": " + ec.message());
    // A plant holds the RTU's passwords: only its owner reads it, whatever the source allowed.
    std::filesystem::permissions(
        fsPath(to), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ec);
    if (ec)
        throw platform::IoError("cannot restrict access to " + to.toStdString() + ": " +
                                ec.message());
}

bool sameContents(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    if (fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    }
    return true;
}

void moveInto(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec)
        throw platform::IoError("cannot rename " + from.toStdString() + " to " + to.toStdString() +
                                ": " + ec.message());
}

// Removes a half-made file unless release() ran.
class TempFileGuard
{
public:
    explicit TempFileGuard(QString path) : m_path(std::move(path)) {}
    ~TempFileGuard()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    void release() { m_path.clear(); }

private:
    QString m_path;
};

// A version part as a whole number; a text such as "1x" is no version, not 1.
bool readWholeNumber(const platform::db::Value &value, long long &out)
{
    using Type = platform::db::Value::Type;
    if (value.type() == Type::Integer) {
        out = value.toInt();
        return true;
    }
    if (value.type() == Type::Text) {
        // All of the text: a conversion that stops at a NUL would read "12\0003" as 12.
        const QString text = QString::fromStdString(value.toText()).trimmed();
        const std::optional<long long> v = WholeNumber::parseAny(text);
        if (!v || text.startsWith('+'))
            return false;
        out = *v;
        return true;
    }
    if (value.type() == Type::Real && value.toDouble() == double(value.toInt())) {
        out = value.toInt();
        return true;
    }
    return false;
}

void applyCreationRows(platform::db::Connection &db, const PlantChoices &choices)
{
    if (choices.fullSizeRtu) {
        db.execute("UPDATE PARAMETRI_GENERALI SET Rtu_type = 1");
    } else {
        db.execute("UPDATE PARAMETRI_GENERALI SET Rtu_type = 2");
        db.execute("UPDATE Equipaggiamento SET PostoCarta =3");
    }
    db.execute("UPDATE PARAMETRI_GENERALI SET Rtu_line_type = ?", {choices.leasedLine ? 1 : 2});
    db.execute("UPDATE PARAMETRI_GENERALI SET PROTVERS = ?", {choices.amendment2 ? 2 : 1});

    for (const DatasetRow &d : kDatasets)
        db.execute(kInsertDataset, {d.id, d.type, d.indx, d.priority, d.datasetTime});

    platform::db::Statement centreRow = db.prepare(kInsertCentreRow);
    platform::db::Statement point = db.prepare(kInsertLoadPoint);
    for (int i = 1; i <= kLoadSheddingPoints; ++i) {
        const int address = kReservedIecBase + i;
        for (int centre = 0; centre < CentreSlotCount(); ++centre) {
            centreRow.bindAll({i, centre, address, address, kLoadSheddingDataset});
            centreRow.step();
            centreRow.reset();
        }
        point.bindAll({i, true, "Distacco carico " + std::to_string(i)});
        point.step();
        point.reset();
    }
}

} // namespace

PlantSession::PlantSession(QString programVersion) : m_programVersion(std::move(programVersion)) {}

PlantSession::~PlantSession() = default;

platform::db::Connection &PlantSession::database()
{
    if (!m_open || !m_db)
        throw platform::Error("no plant is open");
    return *m_db;
}

PlantSession::OpenResult PlantSession::check(platform::db::Connection &db) const
{
    long long major = 0, minor = 0;
    std::string product;
    try {
        platform::db::Statement st = db.prepare(kSelectVersion);
        if (!st.step())
            return OpenResult::BadProduct;
        const auto maj = st.column("MAJ"), min = st.column("MIN"), cod = st.column("COD_PROD");
        if (maj.isNull() || min.isNull() || cod.isNull() || !readWholeNumber(maj, major) ||
            !readWholeNumber(min, minor))
            return OpenResult::BadProduct;
        product = cod.toText();
    } catch (const platform::DbError &) {
        // No version table or column: not a plant of this product.
        return OpenResult::BadProduct;
    }
    if (product != vrno::kProductCode)
        return OpenResult::BadProduct;
    const QString dbVersion = QString::asprintf("%d.%02d", int(major), int(minor));
    if (dbVersion != m_programVersion)
        return OpenResult::BadVersion;
    return OpenResult::Opened;
}

PlantSession::OpenResult PlantSession::open(const QString &path)
{
    close();
    m_plantPath = path;
    m_detail.clear();
    std::unique_ptr<platform::db::Connection> db;
    try {
        db = std::make_unique<platform::db::Connection>(
            platform::db::Connection::open(QFile::encodeName(path).toStdString()));
        // A file that is not a database only shows itself at the first read.
        db->scalar("SELECT count(*) FROM sqlite_master");
    } catch (const platform::DbError &e) {
        m_detail = QString::fromStdString(e.message());
        return OpenResult::NotADatabase;
    }
    const OpenResult result = check(*db);
    if (result != OpenResult::Opened)
        return result;
    try {
        repairIncompleteRows(*db);
    } catch (const platform::DbError &e) {
        m_detail = QString::fromStdString(e.message());
        return OpenResult::NotADatabase;
    }
    m_db = std::move(db);
    m_open = true;
    try {
        readSessionValues();
    } catch (const platform::DbError &e) {
        close();
        m_detail = QString::fromStdString(e.message());
        return OpenResult::NotADatabase;
    }
    return OpenResult::Opened;
}

void PlantSession::readSessionValues()
{
    platform::db::Statement general = m_db->prepare(kSelectGeneral);
    if (general.step())
        SessionValues::setProtocolVersion(int(general.column("ProtVers").toInt()));
    SessionValues::setCentreMask(computeCentreMask(*m_db));
}

std::uint16_t PlantSession::computeCentreMask(platform::db::Connection &db)
{
    std::uint16_t mask = 0;
    platform::db::Statement st = db.prepare(kSelectCentres);
    while (st.step()) {
        const long long centre = st.column("CENTR_BIND").toInt();
        if (centre >= 0 && centre <= 2)
            mask |= std::uint16_t(1u << centre);
    }
    return mask;
}

void PlantSession::close()
{
    if (m_db)
        m_db->close();
    m_db.reset();
    m_open = false;
}

PlantSession::OpenResult PlantSession::createFromTemplate(const QString &templatePath,
                                                          const QString &newPath,
                                                          const PlantChoices &choices)
{
    close();
    // The new plant is built beside its final name and moved there only when complete, so a
    // failure leaves no half-made plant and keeps a file that was there before.
    const QString temp = siblingTempName(newPath);
    TempFileGuard guard(temp);
    copyFile(templatePath, temp);
    {
        platform::db::Connection db =
            platform::db::Connection::open(QFile::encodeName(temp).toStdString());
        const OpenResult result = check(db);
        if (result != OpenResult::Opened) {
            m_plantPath = newPath;
            return result;
        }
        platform::db::Transaction transaction(db);
        applyCreationRows(db, choices);
        transaction.commit();
        db.close();
    }
    moveInto(temp, newPath);
    guard.release();
    const OpenResult result = open(newPath);
    if (result == OpenResult::Opened)
        SessionValues::setProtocolVersion(choices.amendment2 ? 2 : 1);
    return result;
}

void PlantSession::saveAs(const QString &newPath)
{
    const QString original = m_plantPath;
    if (QFileInfo(newPath).absoluteFilePath() == QFileInfo(original).absoluteFilePath())
        return;
    const QString temp = siblingTempName(newPath);
    TempFileGuard guard(temp);
    copyFile(original, temp);
    if (!sameContents(original, temp))
        throw platform::IoError("the copy " + newPath.toStdString() +
                                " differs from the plant; the plant stays open as it was");
    moveInto(temp, newPath);
    guard.release();
    const OpenResult result = open(newPath);
    if (result != OpenResult::Opened) {
        const QString why = m_detail;
        open(original);
        throw platform::IoError("the copy " + newPath.toStdString() +
                                " cannot be opened: " + why.toStdString());
    }
}

} // namespace plantforge
