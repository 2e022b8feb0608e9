// A configuration written by hand from the XML's own description, shaped by no other test's
// fixture: a point of every kind (each xsi:type with each Wtt) from the automation, from an
// IEC 104 peer on the local network (Remote) and from the remote of an IEC 101 master line; the
// monitor kinds also from an IEC 104 master line; every kind that has a card element also from
// the RTU's own cards; and the kinds of a relay on an IEC 103 master line. Point IDs tell the
// source: 1xx automation, 2xx network peer, 3xx IEC 101 line, 4xx IEC 104 line, 5xx own cards,
// 6xx IEC 103 relay. Every point reports to centre A with its ID as IEC address.
#pragma once

namespace linktest {

inline const char *EverySourceConfiguration()
{
    return R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Rtu xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:skElkan="urn:vrno:skElkan">
<Ident Plant="Ogni fonte" Place="Banco" Author="xmlpoints"/>
<GeneralParms LocalScada="None" TrendDest="None" NetworkFreq="50Hz" TimeZone="1"/>
<Center Center="A" ExecResp="AckActerm">
  <Prot104 IPAddress1="10.20.0.1" CommAddr="1" CommAddrLen="2" ObjAddrLen="3" t0="30" t1="15" t2="10" t3="20" k="12" w="8">
    <PPPParms Port="ETH"/>
  </Prot104>
</Center>
<!-- Port B: on port A, the line would share line record 0 with centre A's IEC 104 line in the
     image dbpush builds, which keeps IEC 101 slave lines by port and IEC 104 ones by centre. -->
<Center Center="B">
  <Prot101 Port="B" Procedure="Unbalanced" DataLinkLen="1" DataLinkAddr="2" ObjAddrLen="2" CommAddrASDU="2" Baud="9600" Parity="Even" StopBits="1" NumDataBit="8"/>
</Center>
<Center Center="C"/>
<Card xsi:type="CardHaspel" CardID="11" Subrack="0" Slot="1"/>
<Card xsi:type="CardRostig" CardID="12" Subrack="0" Slot="2"/>
<Card xsi:type="CardDunsel" CardID="13" Subrack="0" Slot="3"/>
<Card xsi:type="CardElkan_101" CardID="14" Subrack="0" Slot="4">
  <skElkan:LineConfiguration>
    <skElkan:Protocol LineID="1" xsi:type="skElkan:IEC870_5_101_MASTER" Baud="9600" Parity="Even" StopBits="1" Port="A" ComInterface="RS232">
      <skElkan:IEC10XParms LinkAddrLen="1" CommAddrLen="2" CauseLen="1" ObjAddrLen="2" DataLinkProcedure="Unbalanced" PollingCycle="1"/>
      <skElkan:Remotes><skElkan:Remote LinkAddress="3" CommAddr="5" RetryTmo="2"/></skElkan:Remotes>
    </skElkan:Protocol>
  </skElkan:LineConfiguration>
</Card>
<Card xsi:type="CardElkan_103" CardID="15" Subrack="0" Slot="5">
  <skElkan:LineConfiguration>
    <skElkan:Protocol LineID="3" xsi:type="skElkan:IEC870_5_103_MASTER" Baud="19200" Parity="Even" StopBits="1" Port="B" ComInterface="RS485">
      <skElkan:Remotes><skElkan:Remote LinkAddress="7" CommAddr="8"/></skElkan:Remotes>
    </skElkan:Protocol>
  </skElkan:LineConfiguration>
</Card>
<Card xsi:type="CardFrennEth" CardID="16" Subrack="0" Slot="6">
  <skElkan:LineConfiguration>
    <skElkan:Protocol LineID="2" xsi:type="skElkan:IEC870_5_104_MASTER" Port="A">
      <skElkan:Protocol104 LocalIP="10.20.0.2" t0="30" t1="15" t2="10" t3="20" k="12" w="8"/>
      <skElkan:Remotes><skElkan:Remote IPAddress="10.20.0.9" CommAddr="6"/></skElkan:Remotes>
    </skElkan:Protocol>
  </skElkan:LineConfiguration>
</Card>
<Card xsi:type="CardSallem" CardID="17" Subrack="1" Slot="0"/>
<Point xsi:type="SinglePoint" Wtt="false" ID="101" Descr="SP automation" AutomIndex="101"><Treatment Center="A" IECIndex="101" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="SinglePoint" Wtt="true" ID="102" Descr="SPt automation" AutomIndex="102"><Treatment Center="A" IECIndex="102" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="DoublePoint" Wtt="false" ID="103" Descr="DP automation" AutomIndex="103"><Treatment Center="A" IECIndex="103" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="DoublePoint" Wtt="true" ID="104" Descr="DPt automation" AutomIndex="104"><Treatment Center="A" IECIndex="104" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="MeasureValue" Wtt="false" ID="105" Descr="MV automation" AutomIndex="105"><Treatment Center="A" IECIndex="105" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="MeasureValue" Wtt="true" ID="106" Descr="MVt automation" AutomIndex="106"><Treatment Center="A" IECIndex="106" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="Bitstring" Wtt="false" ID="107" Descr="BS automation" AutomIndex="107"><Treatment Center="A" IECIndex="107" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="Bitstring" Wtt="true" ID="108" Descr="BSt automation" AutomIndex="108"><Treatment Center="A" IECIndex="108" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="StepPosition" Wtt="false" ID="109" Descr="ST automation" AutomIndex="109"><Treatment Center="A" IECIndex="109" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="StepPosition" Wtt="true" ID="110" Descr="STt automation" AutomIndex="110"><Treatment Center="A" IECIndex="110" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="IntegratedTotal" Wtt="false" ID="111" Descr="IT automation" AutomIndex="111"><Treatment Center="A" IECIndex="111" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="IntegratedTotal" Wtt="true" ID="112" Descr="ITt automation" AutomIndex="112"><Treatment Center="A" IECIndex="112" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="ProtectionEquipment" Wtt="false" ID="113" Descr="EPE automation" AutomIndex="113"><Treatment Center="A" IECIndex="113" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="MeasureFloat" Wtt="true" ID="114" Descr="MFVt automation" AutomIndex="114"><Treatment Center="A" IECIndex="114" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="MeasureFloat" Wtt="false" ID="115" Descr="MFV automation" AutomIndex="115"><Treatment Center="A" IECIndex="115" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="SingleCommand" Wtt="false" ID="116" Descr="SC automation" AutomIndex="116"><Treatment Center="A" IECIndex="116" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="DoubleCommand" Wtt="false" ID="117" Descr="DC automation" AutomIndex="117"><Treatment Center="A" IECIndex="117" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="SetPointCommand" Wtt="false" ID="118" Descr="SPC automation" AutomIndex="118"><Treatment Center="A" IECIndex="118" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="SetPointCommandScaled" Wtt="false" ID="119" Descr="SPCs automation" AutomIndex="119"><Treatment Center="A" IECIndex="119" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="SetPointCommandFloat" Wtt="false" ID="120" Descr="SPCf automation" AutomIndex="120"><Treatment Center="A" IECIndex="120" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="BitstringCommand" Wtt="false" ID="121" Descr="BO automation" AutomIndex="121"><Treatment Center="A" IECIndex="121" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="StepCommand" Wtt="false" ID="122" Descr="RSC automation" AutomIndex="122"><Treatment Center="A" IECIndex="122" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="StepCommand" Wtt="true" ID="123" Descr="RSCt automation" AutomIndex="123"><Treatment Center="A" IECIndex="123" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="SingleCommand" Wtt="true" ID="124" Descr="SCt automation" AutomIndex="124"><Treatment Center="A" IECIndex="124" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="DoubleCommand" Wtt="true" ID="125" Descr="DCt automation" AutomIndex="125"><Treatment Center="A" IECIndex="125" CommonAddress="1"/><Automation/></Point>
<Point xsi:type="BitstringCommand" Wtt="true" ID="126" Descr="BOt automation" AutomIndex="126"><Treatment Center="A" IECIndex="126" CommonAddress="1"/><Automation/></Point>

<Point xsi:type="SinglePoint" Wtt="false" ID="201" Descr="SP lan"><Treatment Center="A" IECIndex="201" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5201"/></Point>
<Point xsi:type="SinglePoint" Wtt="true" ID="202" Descr="SPt lan"><Treatment Center="A" IECIndex="202" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5202"/></Point>
<Point xsi:type="DoublePoint" Wtt="false" ID="203" Descr="DP lan"><Treatment Center="A" IECIndex="203" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5203"/></Point>
<Point xsi:type="DoublePoint" Wtt="true" ID="204" Descr="DPt lan"><Treatment Center="A" IECIndex="204" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5204"/></Point>
<Point xsi:type="MeasureValue" Wtt="false" ID="205" Descr="MV lan"><Treatment Center="A" IECIndex="205" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5205"/></Point>
<Point xsi:type="MeasureValue" Wtt="true" ID="206" Descr="MVt lan"><Treatment Center="A" IECIndex="206" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5206"/></Point>
<Point xsi:type="Bitstring" Wtt="false" ID="207" Descr="BS lan"><Treatment Center="A" IECIndex="207" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5207"/></Point>
<Point xsi:type="Bitstring" Wtt="true" ID="208" Descr="BSt lan"><Treatment Center="A" IECIndex="208" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5208"/></Point>
<Point xsi:type="StepPosition" Wtt="false" ID="209" Descr="ST lan"><Treatment Center="A" IECIndex="209" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5209"/></Point>
<Point xsi:type="StepPosition" Wtt="true" ID="210" Descr="STt lan"><Treatment Center="A" IECIndex="210" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5210"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="false" ID="211" Descr="IT lan"><Treatment Center="A" IECIndex="211" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5211"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="true" ID="212" Descr="ITt lan"><Treatment Center="A" IECIndex="212" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5212"/></Point>
<Point xsi:type="ProtectionEquipment" Wtt="false" ID="213" Descr="EPE lan"><Treatment Center="A" IECIndex="213" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5213"/></Point>
<Point xsi:type="MeasureFloat" Wtt="true" ID="214" Descr="MFVt lan"><Treatment Center="A" IECIndex="214" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5214"/></Point>
<Point xsi:type="MeasureFloat" Wtt="false" ID="215" Descr="MFV lan"><Treatment Center="A" IECIndex="215" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5215"/></Point>
<Point xsi:type="SingleCommand" Wtt="false" ID="216" Descr="SC lan"><Treatment Center="A" IECIndex="216" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5216"/></Point>
<Point xsi:type="DoubleCommand" Wtt="false" ID="217" Descr="DC lan"><Treatment Center="A" IECIndex="217" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5217"/></Point>
<Point xsi:type="SetPointCommand" Wtt="false" ID="218" Descr="SPC lan"><Treatment Center="A" IECIndex="218" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5218"/></Point>
<Point xsi:type="SetPointCommandScaled" Wtt="false" ID="219" Descr="SPCs lan"><Treatment Center="A" IECIndex="219" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5219"/></Point>
<Point xsi:type="SetPointCommandFloat" Wtt="false" ID="220" Descr="SPCf lan"><Treatment Center="A" IECIndex="220" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5220"/></Point>
<Point xsi:type="BitstringCommand" Wtt="false" ID="221" Descr="BO lan"><Treatment Center="A" IECIndex="221" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5221"/></Point>
<Point xsi:type="StepCommand" Wtt="false" ID="222" Descr="RSC lan"><Treatment Center="A" IECIndex="222" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5222"/></Point>
<Point xsi:type="StepCommand" Wtt="true" ID="223" Descr="RSCt lan"><Treatment Center="A" IECIndex="223" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5223"/></Point>
<Point xsi:type="SingleCommand" Wtt="true" ID="224" Descr="SCt lan"><Treatment Center="A" IECIndex="224" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5224"/></Point>
<Point xsi:type="DoubleCommand" Wtt="true" ID="225" Descr="DCt lan"><Treatment Center="A" IECIndex="225" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5225"/></Point>
<Point xsi:type="BitstringCommand" Wtt="true" ID="226" Descr="BOt lan"><Treatment Center="A" IECIndex="226" CommonAddress="1"/><Remote RemoteIPAddress="10.20.0.5" RemotePointID="5226"/></Point>

<Point xsi:type="SinglePoint" Wtt="false" ID="301" Descr="SP iec101"><Treatment Center="A" IECIndex="301" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3301"/></Point>
<Point xsi:type="SinglePoint" Wtt="true" ID="302" Descr="SPt iec101"><Treatment Center="A" IECIndex="302" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3302"/></Point>
<Point xsi:type="DoublePoint" Wtt="false" ID="303" Descr="DP iec101"><Treatment Center="A" IECIndex="303" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3303"/></Point>
<Point xsi:type="DoublePoint" Wtt="true" ID="304" Descr="DPt iec101"><Treatment Center="A" IECIndex="304" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3304"/></Point>
<Point xsi:type="MeasureValue" Wtt="false" ID="305" Descr="MV iec101"><Treatment Center="A" IECIndex="305" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3305"/></Point>
<Point xsi:type="MeasureValue" Wtt="true" ID="306" Descr="MVt iec101"><Treatment Center="A" IECIndex="306" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3306"/></Point>
<Point xsi:type="Bitstring" Wtt="false" ID="307" Descr="BS iec101"><Treatment Center="A" IECIndex="307" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3307"/></Point>
<Point xsi:type="Bitstring" Wtt="true" ID="308" Descr="BSt iec101"><Treatment Center="A" IECIndex="308" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3308"/></Point>
<Point xsi:type="StepPosition" Wtt="false" ID="309" Descr="ST iec101"><Treatment Center="A" IECIndex="309" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3309"/></Point>
<Point xsi:type="StepPosition" Wtt="true" ID="310" Descr="STt iec101"><Treatment Center="A" IECIndex="310" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3310"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="false" ID="311" Descr="IT iec101"><Treatment Center="A" IECIndex="311" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3311"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="true" ID="312" Descr="ITt iec101"><Treatment Center="A" IECIndex="312" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3312"/></Point>
<Point xsi:type="ProtectionEquipment" Wtt="false" ID="313" Descr="EPE iec101"><Treatment Center="A" IECIndex="313" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3313"/></Point>
<Point xsi:type="MeasureFloat" Wtt="true" ID="314" Descr="MFVt iec101"><Treatment Center="A" IECIndex="314" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3314"/></Point>
<Point xsi:type="MeasureFloat" Wtt="false" ID="315" Descr="MFV iec101"><Treatment Center="A" IECIndex="315" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3315"/></Point>
<Point xsi:type="SingleCommand" Wtt="false" ID="316" Descr="SC iec101"><Treatment Center="A" IECIndex="316" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3316"/></Point>
<Point xsi:type="DoubleCommand" Wtt="false" ID="317" Descr="DC iec101"><Treatment Center="A" IECIndex="317" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3317"/></Point>
<Point xsi:type="SetPointCommand" Wtt="false" ID="318" Descr="SPC iec101"><Treatment Center="A" IECIndex="318" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3318"/></Point>
<Point xsi:type="SetPointCommandScaled" Wtt="false" ID="319" Descr="SPCs iec101"><Treatment Center="A" IECIndex="319" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3319"/></Point>
<Point xsi:type="SetPointCommandFloat" Wtt="false" ID="320" Descr="SPCf iec101"><Treatment Center="A" IECIndex="320" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3320"/></Point>
<Point xsi:type="BitstringCommand" Wtt="false" ID="321" Descr="BO iec101"><Treatment Center="A" IECIndex="321" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3321"/></Point>
<Point xsi:type="StepCommand" Wtt="false" ID="322" Descr="RSC iec101"><Treatment Center="A" IECIndex="322" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3322"/></Point>
<Point xsi:type="StepCommand" Wtt="true" ID="323" Descr="RSCt iec101"><Treatment Center="A" IECIndex="323" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3323"/></Point>
<Point xsi:type="SingleCommand" Wtt="true" ID="324" Descr="SCt iec101"><Treatment Center="A" IECIndex="324" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3324"/></Point>
<Point xsi:type="DoubleCommand" Wtt="true" ID="325" Descr="DCt iec101"><Treatment Center="A" IECIndex="325" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3325"/></Point>
<Point xsi:type="BitstringCommand" Wtt="true" ID="326" Descr="BOt iec101"><Treatment Center="A" IECIndex="326" CommonAddress="1"/><Serial CardID="14" LineID="1" LinkAddress="3" CommAddr="5" PointIndex_1="3326"/></Point>

<Point xsi:type="SinglePoint" Wtt="false" ID="401" Descr="SP iec104"><Treatment Center="A" IECIndex="401" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4401"/></Point>
<Point xsi:type="SinglePoint" Wtt="true" ID="402" Descr="SPt iec104"><Treatment Center="A" IECIndex="402" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4402"/></Point>
<Point xsi:type="DoublePoint" Wtt="false" ID="403" Descr="DP iec104"><Treatment Center="A" IECIndex="403" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4403"/></Point>
<Point xsi:type="DoublePoint" Wtt="true" ID="404" Descr="DPt iec104"><Treatment Center="A" IECIndex="404" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4404"/></Point>
<Point xsi:type="MeasureValue" Wtt="false" ID="405" Descr="MV iec104"><Treatment Center="A" IECIndex="405" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4405"/></Point>
<Point xsi:type="MeasureValue" Wtt="true" ID="406" Descr="MVt iec104"><Treatment Center="A" IECIndex="406" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4406"/></Point>
<Point xsi:type="Bitstring" Wtt="false" ID="407" Descr="BS iec104"><Treatment Center="A" IECIndex="407" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4407"/></Point>
<Point xsi:type="Bitstring" Wtt="true" ID="408" Descr="BSt iec104"><Treatment Center="A" IECIndex="408" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4408"/></Point>
<Point xsi:type="StepPosition" Wtt="false" ID="409" Descr="ST iec104"><Treatment Center="A" IECIndex="409" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4409"/></Point>
<Point xsi:type="StepPosition" Wtt="true" ID="410" Descr="STt iec104"><Treatment Center="A" IECIndex="410" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4410"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="false" ID="411" Descr="IT iec104"><Treatment Center="A" IECIndex="411" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4411"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="true" ID="412" Descr="ITt iec104"><Treatment Center="A" IECIndex="412" CommonAddress="1"/><Serial CardID="16" LineID="2" IPAddress="10.20.0.9" CommAddr="6" PointIndex_1="4412"/></Point>

<Point xsi:type="SinglePoint" Wtt="false" ID="501" Descr="SP card"><Treatment Center="A" IECIndex="501" CommonAddress="1"/><Local CardID="11" Conn="A" Pin="NN" RestState="Open" BumplessFilter="20"/></Point>
<Point xsi:type="SinglePoint" Wtt="true" ID="502" Descr="SPt card"><Treatment Center="A" IECIndex="502" CommonAddress="1"/><Local CardID="11" Conn="A" Pin="LL" RestState="Close" BumplessFilter="20"/></Point>
<Point xsi:type="DoublePoint" Wtt="false" ID="503" Descr="DP card"><Treatment Center="A" IECIndex="503" CommonAddress="1"/><Local CardID="11" Conn="A" Pin="JJ" BumplessFilter="20" TransSupFilt="2.5"/></Point>
<Point xsi:type="DoublePoint" Wtt="true" ID="504" Descr="DPt card"><Treatment Center="A" IECIndex="504" CommonAddress="1"/><Local CardID="11" Conn="A" Pin="DD" BumplessFilter="20" TransSupFilt="2.5"/></Point>
<Point xsi:type="MeasureValue" Wtt="false" ID="505" Descr="MV card"><Treatment Center="A" IECIndex="505" CommonAddress="1"/><Analog CardID="12" Conn="A" Pin="NN" FondoScala="4-20mA"/></Point>
<Point xsi:type="MeasureValue" Wtt="true" ID="506" Descr="MVt card"><Treatment Center="A" IECIndex="506" CommonAddress="1"/><Analog CardID="12" Conn="A" Pin="LL" FondoScala="4-20mA"/></Point>
<Point xsi:type="Bitstring" Wtt="false" ID="507" Descr="BS card"><Treatment Center="A" IECIndex="507" CommonAddress="1"/><Local CardID="11" Conn="B" Pin="NN" NumBits="8"/></Point>
<Point xsi:type="Bitstring" Wtt="true" ID="508" Descr="BSt card"><Treatment Center="A" IECIndex="508" CommonAddress="1"/><Local CardID="11" Conn="B" Pin="MM" NumBits="8"/></Point>
<Point xsi:type="StepPosition" Wtt="false" ID="509" Descr="ST card"><Treatment Center="A" IECIndex="509" CommonAddress="1"/><Analog CardID="12" Conn="A" Pin="JJ" FondoScala="20mA"/></Point>
<Point xsi:type="StepPosition" Wtt="true" ID="510" Descr="STt card"><Treatment Center="A" IECIndex="510" CommonAddress="1"/><Analog CardID="12" Conn="A" Pin="FF" FondoScala="20mA"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="false" ID="511" Descr="IT card"><Treatment Center="A" IECIndex="511" CommonAddress="1"/><Local CardID="11" Conn="A" Pin="BB"/></Point>
<Point xsi:type="IntegratedTotal" Wtt="true" ID="512" Descr="ITt card"><Treatment Center="A" IECIndex="512" CommonAddress="1"/><Local CardID="11" Conn="A" Pin="Z"/></Point>
<Point xsi:type="SingleCommand" Wtt="false" ID="516" Descr="SC card"><Treatment Center="A" IECIndex="516" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="NN" Contacts="1" ShortPulseDur="5" LongPulseDur="10"/></Point>
<Point xsi:type="DoubleCommand" Wtt="false" ID="517" Descr="DC card"><Treatment Center="A" IECIndex="517" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="LL" ShortPulseDur="5" LongPulseDur="10"/></Point>
<Point xsi:type="SetPointCommand" Wtt="false" ID="518" Descr="SPC card"><Treatment Center="A" IECIndex="518" CommonAddress="1"/><Analog CardID="17" Conn="A" Pin="NN"/></Point>
<Point xsi:type="SetPointCommandScaled" Wtt="false" ID="519" Descr="SPCs card"><Treatment Center="A" IECIndex="519" CommonAddress="1"/><Digital CardID="13" Conn="B" Pin="NN" OneState="Close"><BCD NumDigits="4"/></Digital></Point>
<Point xsi:type="SetPointCommandFloat" Wtt="false" ID="520" Descr="SPCf card"><Treatment Center="A" IECIndex="520" CommonAddress="1"/><Analog CardID="17" Conn="A" Pin="LL"/></Point>
<Point xsi:type="BitstringCommand" Wtt="false" ID="521" Descr="BO card"><Treatment Center="A" IECIndex="521" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="JJ" NumBits="8"/></Point>
<Point xsi:type="StepCommand" Wtt="false" ID="522" Descr="RSC card"><Treatment Center="A" IECIndex="522" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="DD" ShortPulseDur="5" LongPulseDur="10"/></Point>
<Point xsi:type="StepCommand" Wtt="true" ID="523" Descr="RSCt card"><Treatment Center="A" IECIndex="523" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="BB" ShortPulseDur="5" LongPulseDur="10"/></Point>
<Point xsi:type="SingleCommand" Wtt="true" ID="524" Descr="SCt card"><Treatment Center="A" IECIndex="524" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="Z" Contacts="1" ShortPulseDur="5" LongPulseDur="10"/></Point>
<Point xsi:type="DoubleCommand" Wtt="true" ID="525" Descr="DCt card"><Treatment Center="A" IECIndex="525" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="V" ShortPulseDur="5" LongPulseDur="10"/></Point>
<Point xsi:type="BitstringCommand" Wtt="true" ID="526" Descr="BOt card"><Treatment Center="A" IECIndex="526" CommonAddress="1"/><Local CardID="13" Conn="A" Pin="R" NumBits="8"/></Point>

<Point xsi:type="SinglePoint" Wtt="true" ID="602" Descr="SPt relay"><Treatment Center="A" IECIndex="602" CommonAddress="1"/><Serial CardID="15" LineID="3" LinkAddress="7" CommAddr="8" FunctionType="160" InformationNumber="84"/></Point>
<Point xsi:type="MeasureValue" Wtt="false" ID="605" Descr="MV relay"><Treatment Center="A" IECIndex="605" CommonAddress="1"/><Serial CardID="15" LineID="3" LinkAddress="7" CommAddr="8" FunctionType="160" InformationNumber="148"/></Point>
<Point xsi:type="ProtectionEquipment" Wtt="false" ID="613" Descr="EPE relay"><Treatment Center="A" IECIndex="613" CommonAddress="1"/><Serial CardID="15" LineID="3" LinkAddress="7" CommAddr="8" FunctionType="160" InformationNumber="90"/></Point>
<Point xsi:type="MeasureFloat" Wtt="true" ID="614" Descr="MFVt relay"><Treatment Center="A" IECIndex="614" CommonAddress="1"/><Serial CardID="15" LineID="3" LinkAddress="7" CommAddr="8" FunctionType="160" InformationNumber="200"/></Point>
<Point xsi:type="MeasureFloat" Wtt="false" ID="615" Descr="MFV relay"><Treatment Center="A" IECIndex="615" CommonAddress="1"/><Serial CardID="15" LineID="3" LinkAddress="7" CommAddr="8" FunctionType="160" InformationNumber="201"/></Point>
<Point xsi:type="DoubleCommand" Wtt="false" ID="617" Descr="DC relay"><Treatment Center="A" IECIndex="617" CommonAddress="1"/><Serial CardID="15" LineID="3" LinkAddress="7" CommAddr="8" FunctionType="160" InformationNumber="24"/></Point>
</Rtu>)xml";
}

} // namespace linktest
