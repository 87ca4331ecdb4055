# The text libraries under the names the library's targets link: HarfBuzz (shaping), FriBidi
# (reading order), fontconfig (font fallback) and utf8proc (characters, clusters, case folding),
# found through pkg-config. Included by the build and by the installed package's config file.
find_package(PkgConfig REQUIRED)
foreach(module IN ITEMS harfbuzz fribidi fontconfig libutf8proc)
  string(TOUPPER "${module}" var)
  if(NOT TARGET PkgConfig::VANTREL_${var})
    pkg_check_modules(VANTREL_${var} QUIET IMPORTED_TARGET GLOBAL ${module})
    if(NOT VANTREL_${var}_FOUND)
      message(FATAL_ERROR "Vantrel needs ${module} (Debian: bash tools/install-deps, as root)")
    endif()
  endif()
endforeach()
