#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/particle.h"
#include "veru/string_array/string_array.h"

#include <atomic>


class app_layer;
class boxes_layer;
class image_layer;
class Global;
namespace file { class path; }


// The raster label's box: x and y are saved, width and height follow the text.
struct label_rectangle
{

   int x = 0;
   int y = 0;
   int width = 0;
   int height = 0;

   constexpr bool operator == (const label_rectangle &) const = default;

};


// One design: the raster, its ordered layers, the selection and the raster label.
class project :
   virtual public ::particle
{
public:


   // Not owning: the controller holds its projects.
   ::Global * m_pglobal = nullptr;
   ::pointer_array < ::app_layer > m_layera;
   std::atomic < long long > m_iSelected{ 0 };
   int m_iWidth = 1920;
   int m_iHeight = 1080;
   bool m_bRasterLabel = false;
   int m_iLabelFontSize = 20;
   ::string_array m_straLabel;
   ::label_rectangle m_rectLabel;
   // What reading the last text into this project left out or changed, in plain words,
   // each naming where; the controller shows them once.
   ::string_array m_straReadFindings;
   // Why the last reading ended before the rows its text announces, naming the row ("layer 2
   // ends early (24 of 1243 bytes)"); empty when it read them all.
   ::string m_strReadStop;
   // The last text read held the raster label's row, whole.
   bool m_bReadLabels = false;


   explicit project(::Global * pglobal);
   ~project() override;


   virtual void get_raster_label_lines(::string_array & stra);


   // Type 1 a screen layer, 2 a picture layer, anything else null; attached, not listed.
   ::pointer < ::app_layer > create_layer(int iType);
   ::pointer < ::boxes_layer > add_screen_layer();
   ::pointer < ::image_layer > add_image_layer();
   ::pointer < ::app_layer > get_layer(long long iIndex);
   ::pointer < ::app_layer > get_selected_layer();
   ::pointer < ::boxes_layer > get_selected_screen_layer();
   bool set_selected(long long iIndex);
   // A layer added while none is current becomes current, so the tool windows show it and
   // what is typed there reaches it; adds go to index 0.
   void select_added_layer();
   ::pointer < ::image_layer > get_logo_layer();
   void reset_new();


   // Below 1 counts as 1 wherever the raster size is output.
   int output_width() const { return m_iWidth < 1 ? 1 : m_iWidth; }
   int output_height() const { return m_iHeight < 1 ? 1 : m_iHeight; }


   // The text format; writing replaces the file whole or leaves it as it was, and throws
   // exception when it cannot write or when the text would not read back (over 1024
   // layers, a block over 16 MiB).
   void save_project_file(const ::file::path & path);
   void write_text_file(const ::file::path & path, const ::scoped_string & scopedstrMagic, const ::scoped_string & scopedstrBlock, bool bLabels);
   ::string project_text(const ::scoped_string & scopedstrMagic, const ::scoped_string & scopedstrBlock, bool bLabels);
   ::string labels_text();
   void read_labels_text(const ::scoped_string & scopedstr);


};
