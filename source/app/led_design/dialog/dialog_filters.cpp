#include "led_design/dialog/dialog_filters.h"

#include "veru/file_dialog/file_dialog.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"

#include <initializer_list>


namespace
{


   ::file::file_dialog_filter filter_of(std::initializer_list < ::file::file_dialog_filter_item > items)
   {

      ::file::file_dialog_filter filter;

      for (auto & item : items)
      {

         filter.add(item);

      }

      return filter;

   }


} // namespace


::file::file_dialog_filter open_project_filter()
{

   return filter_of({ { "hvnx Project File", "*.hvnx" } });

}


::file::file_dialog_filter save_project_filter()
{

   return filter_of({ { "Hvnx Project Files", "*.hvnx" }, { "All Files", "*.*" } });

}


::file::file_dialog_filter presets_filter()
{

   return filter_of({ { "Hvnx Presets File", "*.hvnx_presets" } });

}


::file::file_dialog_filter save_image_filter()
{

   return filter_of({ { "PNG Image", "*.png" }, { "TGA Image", "*.tga" }, { "JPG Image", "*.jpg" },
      { "BMP Image", "*.bmp" }, { "Photoshop Image", "*.psd" }, { "All Files", "*.*" } });

}


::file::file_dialog_filter save_png_filter()
{

   return filter_of({ { "PNG Image", "*.png" }, { "All Files", "*.*" } });

}


::file::file_dialog_filter save_psd_filter()
{

   return filter_of({ { "PSD Document", "*.psd" }, { "All Files", "*.*" } });

}


::file::file_dialog_filter screen_setup_xml_filter()
{

   return filter_of({ { "Resolute Arena XML Document", "xml" } });

}


void get_image_filter(::file::file_dialog_filter & filter)
{

   // Made once, thread-safely, on the first call; released at exit.
   static const ::file::file_dialog_filter s_filter = filter_of({ { "PNG image", "*.png" }, { "JPG image", "*.jpg" },
      { "BMP image", "*.bmp" }, { "TGA image", "*.tga" } });

   filter = s_filter;

}


::file::path dialog_file_path(::file::file_dialog & dialog)
{

   return dialog.get_file_path_with_extension();

}
