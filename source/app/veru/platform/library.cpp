#include "veru/platform/library.h"

#include "veru/exception/library_not_loaded.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"


namespace veru
{


   library::library()
   {

   }


   library::~library()
   {

      close();

   }


   void library::open(const ::file::path & path)
   {

      m_strMessage = "Loading libraries from files is not available: \"";

      m_strMessage += ::string(path);

      m_strMessage += "\"";

      throw ::library_not_loaded(m_strMessage);

   }


   bool library::close()
   {

      m_handle = nullptr;

      return true;

   }


   void * library::handle()
   {

      return m_handle;

   }


   bool library::is_opened()
   {

      return m_handle != nullptr;

   }


   bool library::is_closed()
   {

      return !is_opened();

   }


   ::string library::name()
   {

      return m_strName;

   }


   void library::create_factory()
   {

      trace_debug_format("library::create_factory \"%s\": starting...", m_strName.c_str());

      if (!m_pfnFactory)
      {

         // Without file loading there is no symbol to look the function up in.
         ::string strFunction = m_strName + "_factory";

         trace_warning_format("library::create_factory factory function: \"%s\" doesn't exist!!!", strFunction.c_str());

         trace_warning_format("Is _factory included in the project \"%s\"???", m_strName.c_str());

         trace_warning_format("Does it contain the implementation of factory function \"%s\"???", strFunction.c_str());

         ::throw_exception_with_details("Function \"" + strFunction + "\" not found", "Function \"" + strFunction + "\" wasn't found");

      }

      if (!m_pfactory)
      {

         m_pfactory = ::pointer < ::factory::factory >::initialize_new(this, new ::factory::factory());

      }

      m_pfnFactory(m_pfactory);

      trace_debug_format("Factory has succeeded for library : \"%s\"", m_strName.c_str());

   }


} // namespace veru
