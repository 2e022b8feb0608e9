// A plant copied from the template and a small IED model read from a hand-made SCL file.
#pragma once

#include "plantforge/iec61850/import/IedImport.h"

#include "platform/db/Connection.h"
#include "support/TemplateCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace importtest {

using namespace plantforge::iec61850;
using plantforge::scl::TIedConfig;

// E1: a breaker (DPC Pos), a measurement (MV Hz) and an unbuffered report on a dataset that
// lists the whole Pos and Hz data objects; a GOOSE block on a second dataset.
inline const char *kSmallIed = R"(<?xml version="1.0"?>
<SCL>
  <Header id="small" version="1" revision="2"/>
  <Communication><SubNetwork name="S"><ConnectedAP iedName="E1" apName="P1">
    <Address><P type="IP">10.1.1.1</P></Address>
    <GSE ldInst="LD0" cbName="gcb1"><Address><P type="MAC-Address">01-0C-CD-01-00-01</P><P type="APPID">1001</P></Address></GSE>
  </ConnectedAP></SubNetwork></Communication>
  <IED name="E1"><AccessPoint name="P1"><Server><LDevice inst="LD0">
    <LN0 lnClass="LLN0" inst="">
      <DataSet name="DS1">
        <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" fc="ST"/>
        <FCDA ldInst="LD0" lnClass="MMXU" lnInst="1" doName="Hz" fc="MX"/>
      </DataSet>
      <DataSet name="DS2">
        <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" daName="stVal" fc="ST"/>
      </DataSet>
      <ReportControl name="urcb" datSet="DS1" rptID="E1/urcb" buffered="false"><RptEnabled max="4"/></ReportControl>
      <GSEControl name="gcb1" datSet="DS2" appID="E1G1" confRev="7"/>
      <GSEControl name="gcb2" datSet="DS2" appID="E1G2" confRev="1"/>
    </LN0>
    <LN lnClass="XCBR" inst="1" lnType="XCBR_T"/>
    <LN lnClass="MMXU" inst="1" lnType="MMXU_T"/>
  </LDevice></Server></AccessPoint></IED>
  <DataTypeTemplates>
    <LNodeType id="XCBR_T" lnClass="XCBR"><DO name="Pos" type="DPC_T"/></LNodeType>
    <LNodeType id="MMXU_T" lnClass="MMXU"><DO name="Hz" type="MV_T"/></LNodeType>
    <DOType id="DPC_T" cdc="DPC">
      <DA name="stVal" fc="ST" bType="Dbpos"/><DA name="q" fc="ST" bType="Quality"/><DA name="t" fc="ST" bType="Timestamp"/>
      <DA name="Oper" fc="CO" bType="Struct" type="Oper_T"/>
    </DOType>
    <DOType id="MV_T" cdc="MV"><DA name="mag" fc="MX" bType="Struct" type="AV_T"/><DA name="q" fc="MX" bType="Quality"/></DOType>
    <DAType id="Oper_T"><BDA name="ctlVal" bType="BOOLEAN"/></DAType>
    <DAType id="AV_T"><BDA name="f" bType="FLOAT32"/></DAType>
  </DataTypeTemplates>
</SCL>)";

inline TIedConfig smallModel()
{
    const std::string text = kSmallIed;
    auto read = plantforge::scl::readSclBytes(text.data(), text.size());
    EXPECT_TRUE(read.ok) << read.error;
    TIedConfig model;
    std::map<std::string, plantforge::scl::TIedAddInfo> ieds;
    plantforge::scl::ReadSclCommunication(read.file, ieds, model.GseAddresses);
    plantforge::scl::ReadSclIedModel(read.file, "E1", model);
    return model;
}

const std::string kPos = "LD0/XCBR1$ST$Pos$stVal";
const std::string kHz = "LD0/MMXU1$MX$Hz$mag.f";
const std::string kOper = "LD0/XCBR1$CO$Pos$Oper.ctlVal";
const std::string kDs1 = "LD0/LLN0$DS1";

// One row of EXP_FCDA as text, in the column order of the import.
inline std::vector<std::string> fcdaRows(platform::db::Connection &db, int iedId)
{
    std::vector<std::string> rows;
    auto s = db.prepare("SELECT ID_TS, TIPO_PT, VAR_NAME, EXP_FCDA, DATASET, POS, CONTRIB FROM EXP_FCDA "
                        "WHERE IED_ID = ? ORDER BY ID");
    s.bind(1, iedId);
    while (s.step()) {
        std::string row;
        for (int i = 0; i < 7; ++i)
            row += (i ? "|" : "") + s.column(i).toText();
        rows.push_back(row);
    }
    return rows;
}

inline long long count(platform::db::Connection &db, const std::string &sql)
{
    return db.scalar(sql).toInt();
}

} // namespace importtest
