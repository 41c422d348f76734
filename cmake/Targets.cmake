# vesk_glob_sources(VARIABLE FOLDER...): the sources, forms and resources below the folders.
function(vesk_glob_sources variable)
    set(patterns)
    foreach(folder ${ARGN})
        list(APPEND patterns ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui ${folder}/*.qrc)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})

    # moc and uic run again only when a file that they know changes. This one does with the list.
    string(MD5 key "${ARGN}")
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/sources-${key}.h)
    string(MD5 digest "${sources}")
    file(CONFIGURE OUTPUT ${list_file} CONTENT "// ${digest}\n")
    set(${variable} ${sources} ${list_file} PARENT_SCOPE)
endfunction()

set(VESK_COMMON_HEADERS
    <algorithm> <functional> <future> <map> <memory> <mutex> <optional> <set> <string> <unordered_map> <variant>
    <vector> <QtCore> <QApplication> <QBoxLayout> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton>
    <rapidjson/document.h>)

# vesk_precompiled_header(NAME HEADER...): a header that targets share with REUSE_FROM.
function(vesk_precompiled_header name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE Qt5::Widgets)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

vesk_precompiled_header(vesk-pch ${VESK_COMMON_HEADERS})

function(vesk_use_precompiled_header target)
    target_link_libraries(${target} PRIVATE Qt5::Widgets)
    target_precompile_headers(${target} REUSE_FROM vesk-pch)
endfunction()

# vesk_platform_library(NAME): the library of the current folder. Others see its include/ only.
function(vesk_platform_library name)
    vesk_glob_sources(sources include src resources)
    add_library(${name} SHARED ${sources})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME vesk-${name})
    target_include_directories(${name} PUBLIC include PRIVATE src)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    vesk_use_precompiled_header(${name})
endfunction()
