#pragma once


#include "veru/file/path.h"


// Writes the text to the first free name prefix-%08x.extension of the folder, counting from 0,
// making the folder first when it is missing; answers the path written. Throws exception
// when the folder cannot be made or the file cannot be written.
::file::path write_unique_file(const ::file::path & pathFolder, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrText);
