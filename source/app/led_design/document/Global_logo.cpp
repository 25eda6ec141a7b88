#include "led_design/document/Global.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design/document/frame_lock.h"
#include "led_design/layer/image_layer.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/project/project.h"
#include "led_design/shell/MainScreen.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/image/image.h"
#include "veru/memory/memory.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"


void Global::show_file_dialog(::file::file_dialog * pdialog)
{

   // The main window stays while its dialog is being started.
   ::pointer < ::user::interaction > phost = m_pmainscreen ? m_pmainscreen->m_phost : nullptr;

   auto psystem = ::platform::current_system();

   if (psystem && psystem->node())
   {

      psystem->node()->show_file_dialog(pdialog);

   }

}


void Global::refresh_main_screen()
{

   if (!m_pmainscreen)
   {

      redraw_views();

      return;

   }

   m_pmainscreen->refresh_after_layer_change();

}


void Global::load_logo_picture(::file::file_dialog * pdialog)
{

   auto path = dialog_file_path(*pdialog);

   if (path.is_empty() || !m_pproject)
   {

      return;

   }

   ::pointer < ::image::image > pimage;

   ::memory memoryPng;

   try
   {

      pimage = picture_codec::decode(this, m_pcontext->get_file_context()->read_whole_file(path));

      if (pimage)
      {

         memoryPng = ::image_layer::png_bytes(this, pimage);

      }

   }
   catch (const ::exception &)
   {

      pimage.release();

   }

   if (!pimage)
   {

      show_error("Error loading image.");

      return;

   }

   {

      synchronous_lock lock(m_pmutexFrame);

      lock.lock();

      auto plogo = m_pproject->get_logo_layer();

      plogo->set_picture(pimage, memoryPng);

      plogo->m_iDisplayWidth = pimage->m_size.cx;

      plogo->m_iDisplayHeight = pimage->m_size.cy;

      plogo->set_changed();

      auto & layera = m_pproject->m_layera;

      for (auto i = layera.get_upper_bound(); i >= 0; i--)
      {

         if (layera[i] == plogo)
         {

            layera.erase_at(i);

         }

      }

      layera.add(plogo.m_p);

      if (m_pproject->set_selected(layera.get_upper_bound()))
      {

         redraw_views();

      }

   }

   refresh_main_screen();

   write_logo_file();

}
