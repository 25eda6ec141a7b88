#pragma once

#include <filesystem>


// The designs the measurements open, written as the program saves a project.
namespace hand
{


   // Two screens on the first start's raster, the second beside the first.
   void write_two_screens_project(const std::filesystem::path & path);

   // The export benchmark's design: 60 x 34 cabinets of 128 px on the 8K raster with every
   // overlay and both paths on.
   void write_every_overlay_8k_project(const std::filesystem::path & path);

   // The same wall with a second screen of 4 x 3 cabinets near the raster's far corner, so
   // that the layer list has a row to change to.
   void write_every_overlay_8k_two_screens_project(const std::filesystem::path & path);


} // namespace hand
