#include "veru/user/input/keyboard.h"

#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"


namespace user
{


   bool keyboard::load_os_layout(const ::file::path & path)
   {

      std::lock_guard lock(m_mutexKeyboard);

      auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

      auto strLayout = pfilecontext->as_string(::payload(path));

      trace_information_format("%s", path.c_str());

      trace_information_format("%s", strLayout.c_str());

      if (!strLayout.is_empty())
      {

         throw ::exception(::e_status(-1), "xml");

      }

      trace_information_format("unable to load os keyboard on_layout");

      return false;

   }


} // namespace user
