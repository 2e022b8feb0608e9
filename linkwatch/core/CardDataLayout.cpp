// Decoding of card data and the connector maps.
#include "linkwatch/core/CardDataLayout.h"

#include "platform/bytes/ByteOrder.h"

namespace linkwatch {

std::uint8_t CardByte(const CardRecord &record, int k)
{
    return k >= 0 && k + 1 < static_cast<int>(record.size())
               ? record[static_cast<std::size_t>(k + 1)]
               : 0;
}

bool CardBit(const CardRecord &record, int from, int i)
{
    return (CardByte(record, from + i / 8) >> (i % 8)) & 1;
}

namespace {

std::uint8_t typeOf(const CardRecord &record)
{
    return record[0];
}

int signed16le(const CardRecord &record, int at)
{
    const auto raw = platform::u16FromBytes(CardByte(record, at + 1), CardByte(record, at));
    return static_cast<std::int16_t>(raw);
}

} // namespace

bool IsDigitalPointConfigured(int p, const CardRecord &record)
{
    switch (typeOf(record)) {
    case 3: case 4: case 10: case 8: return p < 64 && CardBit(record, 42, p);
    case 15: case 21: return p < 32 && CardBit(record, 38, p);
    case 17: return p < 8 && CardBit(record, 104, p);
    default: return false;
    }
}

int DigitalPointValue(int p, const CardRecord &record)
{
    switch (typeOf(record)) {
    case 3: case 4: case 10: case 8: return p < 64 && CardBit(record, 34, p);
    case 15: case 21: return p < 32 && CardBit(record, 34, p);
    case 17: return p < 8 && CardBit(record, 103, p);
    default: return 0;
    }
}

bool IsAnalogChannelConfigured(int i, const CardRecord &record)
{
    switch (typeOf(record)) {
    case 6: case 7: return i < 32 && CardBit(record, 98, i);
    case 11: return i < 8 && CardBit(record, 50, i);
    case 17: return i < 8 && CardBit(record, 98, i);
    default: return false;
    }
}

int AnalogChannelValue(int i, const CardRecord &record)
{
    switch (typeOf(record)) {
    case 6: case 7: case 11: case 17: return signed16le(record, 34 + 2 * i);
    default: return 0;
    }
}

bool IsZamrelInputConfigured(int i, const CardRecord &record)
{
    return i < 32 && CardBit(record, 57, i);
}

int ZamrelInputValue(int i, const CardRecord &record)
{
    return i < 32 && CardBit(record, 34, i);
}

bool IsZamrelChannelConfigured(int i, const CardRecord &record)
{
    return i < 4 && CardBit(record, 61, i);
}

int ZamrelChannelValue(int i, const CardRecord &record)
{
    return signed16le(record, 38 + 2 * i);
}

bool IsZamrelOutputConfigured(int i, const CardRecord &record)
{
    return i < 10 && CardBit(record, 62, i);
}

int ZamrelOutputValue(int i, const CardRecord &record)
{
    return i < 10 && CardBit(record, 54, i);
}

QString FirmwareText(const CardRecord &record, int from, int width)
{
    QByteArray text;
    for (int k = from; k < from + width; ++k) {
        const char c = static_cast<char>(CardByte(record, k));
        if (c == 0)
            break;
        text += c;
    }
    return QString::fromLatin1(text);
}

const std::array<ConnectorCell, 64> &ConnectorCells()
{
    // Connector A column 1, A column 2, B column 1, B column 2; rows 0..15 each.
    static const std::array<ConnectorCell, 64> cells{{
        {1101, 1036, 1038, "NN"}, {1164, 1034, 1042, "LL"}, {1165, 1035, 1102, "JJ"},
        {1166, 1041, 1103, "FF"}, {1167, 1037, 1104, "DD "}, {1168, 1040, 1105, "BB"},
        {1169, 1045, 1106, "Z"},  {1170, 1043, 1107, "X"},  {1171, 1044, 1108, "V"},
        {1172, 1047, 1109, "T"},  {1173, 1046, 1110, "R"},  {1174, 1050, 1111, "N"},
        {1175, 1048, 1112, "L"},  {1176, 1049, 1113, "J"},  {1177, 1052, 1114, "F"},
        {1178, 1051, 1115, "D"},
        {1179, 1055, 1116, "MM"}, {1180, 1053, 1117, "KK"}, {1181, 1054, 1118, "HH"},
        {1182, 1058, 1119, "EE"}, {1183, 1056, 1120, "CC"}, {1184, 1057, 1121, "AA"},
        {1185, 1061, 1122, "Y"},  {1186, 1059, 1123, "W"},  {1187, 1060, 1124, "U"},
        {1188, 1063, 1125, "S"},  {1189, 1062, 1126, "P"},  {1190, 1066, 1127, "M"},
        {1191, 1064, 1128, "K"},  {1192, 1065, 1129, "H"},  {1193, 1068, 1130, "E"},
        {1194, 1067, 1131, "C"},
        {1195, 1229, 1230, "NN"}, {1196, 1227, 1234, "LL"}, {1197, 1228, 1261, "JJ"},
        {1198, 1233, 1262, "FF"}, {1199, 1231, 1263, "DD "}, {1200, 1232, 1264, "BB"},
        {1201, 1237, 1265, "Z"},  {1202, 1235, 1266, "X"},  {1203, 1236, 1267, "V"},
        {1204, 1239, 1268, "T"},  {1205, 1238, 1269, "R"},  {1206, 1242, 1270, "N"},
        {1207, 1240, 1271, "L"},  {1208, 1241, 1272, "J"},  {1209, 1244, 1273, "F"},
        {1210, 1243, 1274, "D"},
        {1211, 1247, 1275, "MM"}, {1212, 1245, 1276, "KK"}, {1213, 1246, 1277, "HH"},
        {1214, 1250, 1278, "EE"}, {1215, 1248, 1279, "CC"}, {1216, 1249, 1280, "AA"},
        {1217, 1253, 1281, "Y"},  {1218, 1251, 1282, "W"},  {1219, 1252, 1283, "U"},
        {1220, 1255, 1284, "S"},  {1221, 1254, 1285, "P"},  {1222, 1258, 1286, "M"},
        {1223, 1256, 1287, "K"},  {1224, 1257, 1288, "H"},  {1225, 1260, 1289, "E"},
        {1226, 1259, 1290, "C"},
    }};
    return cells;
}

int CellIndex(int connector, int column, int row)
{
    return connector * 32 + column * 16 + row;
}

ConnectorMap ConnectorMapOf(std::uint8_t type)
{
    ConnectorMap map;
    switch (type) {
    case 3: case 4: case 10: case 8: case 15:
        for (int p = 0; p < 64; ++p)
            map.pointCells.push_back(p);
        break;
    case 21: {
        // Every other pair of rows: rows 0, 1, 4, 5, 8, 9, 12, 13 of each column.
        const int rows[] = {0, 1, 4, 5, 8, 9, 12, 13};
        for (int connector = 0; connector < 2; ++connector)
            for (int column = 0; column < 2; ++column)
                for (int row : rows)
                    map.pointCells.push_back(CellIndex(connector, column, row));
        break;
    }
    case 6: case 7:
        for (int i = 0; i < 32; ++i)
            map.channelCells.push_back(CellIndex(i / 16, 0, i % 16));
        break;
    case 11:
        for (int i = 0; i < 8; ++i)
            map.channelCells.push_back(CellIndex(0, 0, i));
        break;
    case 17:
        for (int i = 0; i < 8; ++i) {
            map.pointCells.push_back(CellIndex(1, 0, i));
            map.channelCells.push_back(CellIndex(0, 0, i));
        }
        break;
    case 23:
        map.pointCells.assign(64, -1);
        for (int p = 0; p < 10; ++p)
            map.pointCells[static_cast<std::size_t>(p)] = CellIndex(0, 0, p);
        for (int p = 32; p < 64; ++p)
            map.pointCells[static_cast<std::size_t>(p)] = p;
        for (int i = 0; i < 4; ++i)
            map.channelCells.push_back(CellIndex(0, 1, 2 * i));
        break;
    default:
        break;
    }
    return map;
}

} // namespace linkwatch
