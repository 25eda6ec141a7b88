#include "veru/innate_ui/icon.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/platform/application.h"


namespace innate_ui
{


   icon::icon() = default;


   icon::~icon() = default;


   void icon::create_native_icon()
   {

   }


   void icon::load_icon(const ::file::path & path, const ::size_i32 & size)
   {

      if (!m_pcontext)
      {

         throw ::exception(::error_wrong_state, "innate_ui::icon::load_icon: no context to read the file through");

      }

      m_memory = m_pcontext->get_file_context()->read_whole_file(path);

      m_size = size;

      create_native_icon();

   }


} // namespace innate_ui
