#include "led_design/document/Global.h"

#include "led_design/dialog/dialog_filters.h"
#include "veru/file_dialog/file_dialog.h"


namespace
{


   // A dialog's callback: the controller's flow for the closed dialog.
   class dialog_flow :
      public ::function_base_4 < ::file::file_dialog & >
   {
   public:


      ::pointer < ::Global > m_pglobal;
      ::Global::dialog_flow_member m_pmember;


      dialog_flow(::Global * pglobal, ::Global::dialog_flow_member pmember) : m_pglobal(pglobal), m_pmember(pmember) {}


      void operator()(::file::file_dialog & dialog) override
      {

         (m_pglobal->*m_pmember)(&dialog);

      }


   };


} // namespace


void Global::request_file_dialog(bool bSave, const ::file::file_dialog_filter & filter, dialog_flow_member pmember)
{

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_bSave = bSave;

   pdialog->m_filter = filter;

   pdialog->m_functionCallback = ::function < void(::file::file_dialog &) >(::pointer < ::subparticle >::adopt(new dialog_flow(this, pmember)));

   show_file_dialog(pdialog);

}


void Global::open_project_button()
{

   request_file_dialog(false, open_project_filter(), &Global::on_open_project_dialog);

}


void Global::save_project_button()
{

   request_file_dialog(true, save_project_filter(), &Global::on_save_project_dialog);

}


void Global::open_presets_button()
{

   request_file_dialog(false, presets_filter(), &Global::on_open_presets_dialog);

}


void Global::save_presets_button()
{

   request_file_dialog(true, presets_filter(), &Global::on_save_presets_dialog);

}


void Global::save_image_button()
{

   request_file_dialog(true, save_image_filter(), &Global::confirm_replace_file);

}


void Global::save_png_button()
{

   request_file_dialog(true, save_png_filter(), &Global::queue_export);

}


void Global::save_psd_button()
{

   request_file_dialog(true, save_psd_filter(), &Global::queue_export);

}


void Global::layers_to_xml()
{

   request_file_dialog(true, screen_setup_xml_filter(), &Global::on_screen_setup_dialog);

}


void Global::setLogoLayer()
{

   ::file::file_dialog_filter filter;

   get_image_filter(filter);

   request_file_dialog(false, filter, &Global::load_logo_picture);

}
