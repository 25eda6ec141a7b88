#pragma once


#include "recording_context.h"


namespace nanoui_test
{


   // The recording context, with the transforms, line widths and round shapes as well.
   class shape_recording_context :
      public ::nanoui_test::recording_context
   {
   public:


      void rotate(float f) override { log("rotate" + numbers({ f })); }
      void stroke_width(float f) override { log("stroke_width" + numbers({ f })); }
      void circle(float x, float y, float r) override { log("circle" + numbers({ x, y, r })); }
      void close_path() override { log("close_path"); }
      void path_winding(int i) override { log("path_winding " + std::to_string(i)); }


   };


} // namespace nanoui_test
