#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/size_type.h"
#include "veru/string/string.h"


class app_layer;
class project;


constexpr const char * PROJECT_MAGIC = "VESTREL_LED_PROJECT";
constexpr const char * PRESETS_MAGIC = "VESTREL_LED_PRESETS";
// The header patterns: a magic word and the format version; the layer count follows.
constexpr const char * PROJECT_HEADER_PATTERN = "VESTREL_LED_PROJECT v2";
constexpr const char * PRESETS_HEADER_PATTERN = "VESTREL_LED_PRESETS v2";

constexpr int MAXIMUM_LAYER_COUNT = 1024;
constexpr long long MAXIMUM_BLOCK_LENGTH = 16777216;
// The largest raster side read from a file; a picture of it is a gigabyte already.
constexpr int MAXIMUM_RASTER_PIXELS = 16384;


// Reads the layers of a project or preset text as far as it is valid; every stop is
// reported on standard output and kept in the project's read stop. A block shorter than its
// row declares is a stop: no layer is made of a part. The size is written only when the text has a size block; a
// side is bounded above with a finding, one below 0 is given as it is, for the caller that
// decides the size.
::pointer_array < ::app_layer > create_layers_from_string(::project * pproject, ::size_i32 & size, const ::scoped_string & scopedstrText, const ::scoped_string & scopedstrHeaderPattern);

// The layer count that the text's header line announces; -1 when the header is not the
// pattern's or the count is out of range.
long long layers_header_count(const ::scoped_string & scopedstrText, const ::scoped_string & scopedstrHeaderPattern);

// Why a text's project header is refused, for the message that names it: a first line that
// is not a project header, or a layer count out of range quoted as the file has it.
::string project_header_refusal(const ::scoped_string & scopedstrText);
