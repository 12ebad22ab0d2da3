# Every outside library the build uses is found here, once, so each folder only names
# the imported targets it links. All of them come from Debian packages that
# scripts/setup.sh installs.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n data)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GIF REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Svg Qml Network Multimedia Widgets Test OpenGL
             OpenGLWidgets)
pkg_check_modules(CMARK REQUIRED IMPORTED_TARGET libcmark-gfm)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
# The X11 connection under Qt's xcb platform: what a window declares to the window manager.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
# Imported material: PDF text and page images, text recognition of scanned pages, and web
# pages read off-screen.
pkg_check_modules(POPPLER_QT6 REQUIRED IMPORTED_TARGET poppler-qt6)
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract)
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineCore)

if(LUMORA_BUILD_TESTS)
    find_package(GTest REQUIRED)
    # Tests read the exported PDFs back as a reader would (poppler-qt6, found above).
    # The portable HTML page is opened in a browser engine by its tests.
    find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets Test)
    include(GoogleTest)
endif()
if(LUMORA_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
