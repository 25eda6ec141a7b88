#pragma once


#include "led_design/document/Global.h"
#include "led_design/layer/image_layer.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/draw2d/draw2d.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/memory/memory.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <string>
#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void imaging_wic_factory(::factory::factory * pfactory);


namespace frame_build_test
{


   // A 2 x 1 PNG as another program writes it: straight (255, 0, 0, 128), then opaque blue.
   constexpr const char * PNG_RED_BLUE_HEX = "89504E470D0A1A0A0000000D4948445200000002000000010806000000F4227F8A0000001149444154789C63F8CFC0D0C0C0F0FF3F000D7E037EEA1E17210000000049454E44AE426082";


   // What is posted runs at once: the tests have no message loop.
   class application :
      public ::platform::application
   {
   public:


      void post(const ::function < void() > & procedure, ::particle * pparticle, long long iParam) override
      {
         procedure();
      }


   };


   // A controller that keeps its message boxes and counts the main screen's refreshes.
   class recording_global :
      public ::Global
   {
   public:


      std::vector < ::message_dialog_request > m_boxa;
      int m_iRasterLabelRefreshes = 0;
      std::vector < ::string > m_straRecent;


      void show_message_dialog(const ::message_dialog_request & box) override { m_boxa.push_back(box); }
      void post_raster_label_refresh() override { m_iRasterLabelRefreshes++; }
      void add_to_recent_documents(const ::file::path & path) override { m_straRecent.push_back(::string(path)); }


   };


   // The real drawing (GDI+) and imaging (WIC) back-ends under one system, a controller
   // over an application context and an empty project of the given raster.
   class fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < recording_global > m_pglobal;


      explicit fixture(int iWidth = 40, int iHeight = 30)
      {
         ::operating_system::initialize_single_threaded_apartment();
         auto papplication = ::pointer < application >::adopt(new application());
         papplication->m_pcontext = papplication.m_p;
         m_psystem->set_application(::pointer < ::platform::application >(papplication.m_p));
         m_psystem->create_file_services();
         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);
         imaging_wic_factory(m_psystem->m_pfactoryProcess);
         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);
         m_pglobal = ::pointer < recording_global >::adopt(new recording_global());
         m_pglobal->m_pcontext = papplication.m_p;
         m_pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));
         m_pglobal->m_pproject->m_pcontext = papplication.m_p;
         m_pglobal->m_pproject->m_layera.clear();
         m_pglobal->m_pproject->m_iWidth = iWidth;
         m_pglobal->m_pproject->m_iHeight = iHeight;
      }


      ~fixture()
      {
         m_pglobal->m_pproject.release();
         m_pglobal->m_pimageFrame.release();
      }


      ::project * design() { return m_pglobal->m_pproject; }


      // A w x h picture, its left half red at alpha 128, its right half opaque blue
      // (premultiplied 0xAARRGGBB).
      ::pointer < ::image::image > halves(int w, int h)
      {
         auto pimage = picture_codec::create_image(m_pglobal, { w, h });
         pimage->map();
         for (int iy = 0; iy < h; iy++)
         {
            for (int ix = 0; ix < w; ix++)
            {
               *pimage->pixel_address(ix, iy) = ix < w / 2 ? 0x80800000u : 0xFF0000FFu;
            }
         }
         return pimage;
      }


      // The halves as a picture layer at (x, y), shown at their own size.
      ::pointer < ::image_layer > add_picture(int x, int y, int w, int h, const char * pszName = "Picture")
      {
         ::pointer < ::image_layer > player = design()->create_layer(e_layer_type_picture);
         auto pimage = halves(w, h);
         player->set_picture(pimage, ::image_layer::png_bytes(m_pglobal, pimage));
         player->m_iDisplayWidth = w;
         player->m_iDisplayHeight = h;
         player->m_iOffsetX = x;
         player->m_iOffsetY = y;
         player->m_strName = pszName;
         player->m_bChanged = true;
         design()->m_layera.add(player.m_p);
         return player;
      }


      // A screen of columns x rows square cabinets at (x, y), with the default colours.
      ::pointer < ::boxes_layer > add_screen(int x, int y, int iColumns, int iRows, int iCabinet)
      {
         ::pointer < ::boxes_layer > pscreen = design()->create_layer(e_layer_type_screen);
         pscreen->set_default_colors();
         pscreen->m_iColumns = iColumns;
         pscreen->m_iRows = iRows;
         pscreen->m_iBoxWidth = pscreen->m_iBoxHeight = iCabinet;
         pscreen->m_iOffsetX = x;
         pscreen->m_iOffsetY = y;
         pscreen->m_bChanged = true;
         design()->m_layera.add(pscreen.m_p);
         return pscreen;
      }


      // The frame's pixel as 0xAARRGGBB (premultiplied).
      unsigned int frame_pixel(int x, int y)
      {
         m_pglobal->m_pimageFrame->map();
         return *m_pglobal->m_pimageFrame->pixel_address(x, y);
      }


      // A closed save dialog of the filter with its item chosen.
      static ::pointer < ::file::file_dialog > saved_dialog(const ::file::file_dialog_filter & filter, long long iItem, const std::string & strPath)
      {
         auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());
         pdialog->m_filter = filter;
         pdialog->m_bSave = true;
         pdialog->m_iChosenFilter = iItem;
         pdialog->m_pathaChosen.add(::file::path(strPath.c_str()));
         return pdialog;
      }


   };


} // namespace frame_build_test
