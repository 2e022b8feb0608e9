# Unity builds: `make test` and the fuzz smoke run compile each target's sources in batches, so
# the Qt and GoogleTest headers are parsed once a batch instead of once a file. A plain
# `cmake -B` build stays file by file for quick edits. A batch is one translation unit, so
# file-local names must differ between the files of a target; the files below still share such
# names with another file of their target (a constant, a helper, an enumerator) and are
# compiled on their own. Giving those names their own spelling takes a file off this list.
set(vrno_file_by_file_sources
    dbpush/boards/BrixBlob.cpp
    dbpush/boards/Iec103Blob.cpp
    dbpush/boards/IecLineSection.cpp
    dbpush/boards/LinePointSections.cpp
    dbpush/boards/ModbusBlob.cpp
    dbpush/boards/ModbusLineRecord.cpp
    dbpush/boards/ModbusPBBlob.cpp
    dbpush/boards/ModbusPointSections.cpp
    dbpush/boards/PexoltBlob.cpp
    dbpush/compiler/EquationText.cpp
    dbpush/compiler/GeneralBlockWriter.cpp
    dbpush/compiler/LineRecords.cpp
    dbpush/link/CDialogConn.cpp
    dbpush/link/ImportCommands.cpp
    dbpush/link/PackageBuilder.cpp
    dbpush/points/CCmdBitString32.cpp
    dbpush/points/CDoubleCommand.cpp
    dbpush/points/CDoublePoint.cpp
    dbpush/points/CIntegratedTotal.cpp
    dbpush/points/CMeasuredValue.cpp
    dbpush/points/CSetPointCommand.cpp
    dbpush/points/CSingleCommand.cpp
    dbpush/points/CSinglePoint.cpp
    dbpush/points/CStepCommand.cpp
    dbpush/points/CStepPosition.cpp
    dbpush/points/OriginFields.cpp
    dbpush/rebuild/FileTransferRestore.cpp
    dbpush/rebuild/LineRestore.cpp
    dbpush/tables/CDAOQry_ALL_IND_VOLPEN.cpp
    dbpush/tables/CDAO_ConfLineElkanBRIX.cpp
    dbpush/tables/CDaoQRY_LINES_VOLPEN.cpp
    dbpush/tables/CEquipaggiamento.cpp
    dbpush/tables/CParametriGenerali.cpp
    dbpush/tables/CParametriIdentificazione.cpp
    linkwatch/ui/CRackDlg.cpp
    plantforge/automation/TFormArmamentiNew.cpp
    plantforge/automation/TFormBoolExpr.cpp
    plantforge/automation/TFormCaricoLogico.cpp
    plantforge/automation/TFormLogicheAnd.cpp
    plantforge/automation/TFormLogicheSrr.cpp
    plantforge/automation/TFormTestCommand.cpp
    plantforge/cardparams/TFormPuntiKelpin.cpp
    plantforge/cardparams/TFrameFileTransfer.cpp
    plantforge/cardparams/TFrmCnfParamSkHosket.cpp
    plantforge/cardparams/Tform_Ilvar_parms.cpp
    plantforge/cardparams/Tform_par_Tumbek.cpp
    plantforge/cardparams/Tframe_generic_fault.cpp
    plantforge/cardparams/Tfrm_parms_Velmar.cpp
    plantforge/framework/Tfrm_base_db_table.cpp
    plantforge/iec61850/Tfrm_goose_out.cpp
    plantforge/plantparams/Tform_cell_parm.cpp
    plantforge/plantparams/Tform_intestazione.cpp
    plantforge/plantparams/Tfrm_conf_proc.cpp
    plantforge/points_103/TFormBaseTsSer103.cpp
    plantforge/points_103/TFormOnePoint103.cpp
    plantforge/points_103/Tfrm_103_time_tagged.cpp
    plantforge/points_103/Tfrm_bo_103.cpp
    plantforge/points_103/Tfrm_epe_103.cpp
    plantforge/points_103/Tfrm_me_II_103.cpp
    plantforge/points_103/Tfrm_me_I_103.cpp
    plantforge/points_103/Tfrm_me_nc_103.cpp
    plantforge/points_auto/TFormBaseMeAutom.cpp
    plantforge/points_auto/TFormBaseTsLan.cpp
    plantforge/points_auto/TTCnfPointsLan.cpp
    plantforge/points_auto/Tfrm_61850_ts_me.cpp
    plantforge/points_auto/Tfrm_61850_ts_se.cpp
    plantforge/points_cmd/Tfrm_ana_setpnt.cpp
    plantforge/points_cmd/Tfrm_tc_single_cont.cpp
    plantforge/points_cmd/Tfrm_tc_singolo.cpp
    plantforge/points_cmd/Tfrm_tcbase.cpp
    plantforge/points_field/TFormBaseTsSer.cpp
    plantforge/points_field/Tfrm_ser_tc_se.cpp
    plantforge/points_field/Tfrm_ser_ts_sp.cpp
    plantforge/points_local/Tform_ts_integr_totals.cpp
    plantforge/points_local/Tform_ts_semplice.cpp
    plantforge/points_local/Tform_ts_step_ana.cpp
    plantforge/points_local/Tfrm_sp_rce.cpp
    plantforge/points_local/Tfrm_telemis_ana.cpp
    plantforge/points_local/Tfrm_telemis_digit.cpp
    plantforge/points_local/Tfrm_ts_bitstr.cpp
    plantforge/points_local/Tfrm_ts_step_dig.cpp
    plantforge/shell/TFormMain.cpp
    plantforge/shell/TLogin.cpp
    platform/db/Connection.cpp
    tests/dbpush/boards/Iec101BlobTest.cpp
    tests/dbpush/boards/Iec103BlobTest.cpp
    tests/dbpush/boards/Iec1107BlobTest.cpp
    tests/dbpush/boards/MarluxBlobTest.cpp
    tests/dbpush/boards/ModbusBlobTest.cpp
    tests/dbpush/boards/ModbusPBBlobTest.cpp
    tests/dbpush/boards/PexoltBlobTest.cpp
    tests/dbpush/compiler/EquationLanguageTest.cpp
    tests/dbpush/compiler/LogicBlockTest.cpp
    tests/dbpush/link/ImportCommandsTest.cpp
    tests/dbpush/link/ProtocolTest.cpp
    tests/dbpush/link/RealCompilerTest.cpp
    tests/dbpush/points/DiagnosticStoreTest.cpp
    tests/dbpush/points/MonitorCompileTest.cpp
    tests/dbpush/points/MonitorRoundTripTest.cpp
    tests/dbpush/rebuild/ReadBackTest.cpp
    tests/dbpush/tables/HardwareTablesTests.cpp
    tests/plantforge/framework/TGestRangeTest.cpp
    tests/plantforge/iec61850/forms/TsAlarmTest.cpp
    tests/plantforge/points_103/IdentificationMessageTest.cpp
    tests/plantforge/points_103/MeasurandsIITest.cpp
    tests/plantforge/points_103/TimeTaggedMeasurandTest.cpp
    tests/plantforge/points_103/TimeTaggedMessageTest.cpp
    tests/plantforge/points_auto/LanEditorMenuTest.cpp
    tests/plantforge/points_cmd/CommandPositionsTest.cpp
    tests/plantforge/points_cmd/OutputCommandsTest.cpp
    tests/plantforge/points_cmd/RaiseLowerSetPointTest.cpp
    tests/plantforge/points_cmd/SetPointScreenTest.cpp
    tests/plantforge/points_field/SerialDoublePointTest.cpp
    tests/plantforge/points_local/AnalogMeasureEditorTest.cpp
    tests/plantforge/points_local/SinglePointEditorTest.cpp
    tests/plantforge/search_doc/forms/PointSearchRulesTest.cpp
    tests/plantforge/search_doc/forms/TFormGenPlantDocTest.cpp
    tests/plantforge/search_doc/forms/TFrmSearchTest.cpp
    tests/platform/db/ValueTest.cpp
    tests/platform/db/YesNoTest.cpp
    tests/road/Iec103RoadTest.cpp
    tests/schema/NumberColumnTest.cpp
    tests/schema/SavedQueryTest.cpp
    tests/schema/WritableQueryTest.cpp
    tests/schema/YesNoTest.cpp
    tests/treebridge/image2xml/SerialCardTest.cpp
    tools/compilebench/main.cpp
    treebridge/xml2image/CentreReaders.cpp
)

# A batch includes its sources, so GCC takes them for headers and warns of every class there with
# a member of an unnamed-namespace type; file by file those are no warnings.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()

# Targets that build file by file as a whole (none now: the road tests share their helpers).
set(vrno_file_by_file_targets)

function(vrno_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        vrno_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vrno_apply_unity_exceptions)
    if(NOT CMAKE_UNITY_BUILD)
        return()
    endif()
    set(alone "")
    foreach(file IN LISTS vrno_file_by_file_sources)
        list(APPEND alone ${PROJECT_SOURCE_DIR}/${file})
    endforeach()
    vrno_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS vrno_file_by_file_targets)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        endif()
    endforeach()
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(dir ${target} SOURCE_DIR)
        if(NOT sources)
            continue()
        endif()
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
            if(path IN_LIST alone)
                set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
endfunction()
