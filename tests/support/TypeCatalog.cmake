# The library qs_test_catalog: the catalog of every compiled schema type
# (TypeCatalog.hpp), for the generic tests and the fuzz targets. type_catalog.py
# writes it from the schemas, once per build, into a folder of its own, apart
# from the library's generated files, so that nothing of it is installed.
# Included after the last qs_compile_schema, whose records it reads.

block()
    set(folder ${PROJECT_BINARY_DIR}/test-catalog)
    set(generator ${CMAKE_CURRENT_LIST_DIR}/type_catalog.py)
    get_property(schemas GLOBAL PROPERTY QS_SCHEMAS)
    get_property(schema_files GLOBAL PROPERTY QS_SCHEMA_FILES)
    get_property(schema_targets GLOBAL PROPERTY QS_SCHEMA_TARGETS)

    # -B: the modules it imports leave no __pycache__ in the source tree.
    set(command ${Python3_EXECUTABLE} -B ${generator} --source-root ${PROJECT_SOURCE_DIR} --output ${folder})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${generator})
    qs_generated_files(qs_test_catalog_sources
        WHAT "The test catalog cannot be written"
        COMMENT "Writing the test catalog"
        STAMP ${folder}/catalog.stamp
        COMMAND ${command} INPUTS ${schemas}
        DEPENDS ${generator} ${QS_SCHEMAC_SOURCES} ${schema_files})

    add_library(qs_test_catalog STATIC ${qs_test_catalog_sources_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/TypeCatalog.cpp)
    # The catalog includes the generated headers: those of every schema first.
    add_dependencies(qs_test_catalog qs_test_catalog_sources ${schema_targets})
    target_include_directories(qs_test_catalog PUBLIC ${PROJECT_SOURCE_DIR}/tests ${folder})
    target_link_libraries(qs_test_catalog PUBLIC qscoreschemas)
endblock()
