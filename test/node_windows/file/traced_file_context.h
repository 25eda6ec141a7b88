#pragma once


#include "node_windows/file/file_context.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "../../veru/trace/trace_test_support.h"

#include <string>
#include <vector>


void folder_zip_factory(::factory::factory * pfactory);


namespace node_windows_test
{


   // A Windows file context that keeps its trace lines and makes its objects from a factory
   // of its own (ZIP folders registered; a test adds what else it needs).
   class traced_file_context :
      public ::veru_windows::file_context
   {
   public:


      ::trace_test::recording_tracer m_tracer;
      ::pointer < ::factory::factory > m_pfactory;


      traced_file_context() :
         m_pfactory(::pointer < ::factory::factory >::adopt(new ::factory::factory()))
      {

         ::folder_zip_factory(m_pfactory);

      }


      ::tracer * tracer() override { return &m_tracer; }
      ::factory::factory * factory_map() override { return m_pfactory; }


   };


   // Everything a file gives from where it stands, read in small pieces.
   inline std::string file_text(::file::file * pfile)
   {

      std::string str;

      char buffer[256];

      for (memsize iRead; (iRead = pfile->read(buffer, sizeof(buffer))) > 0;)
      {

         str.append(buffer, (size_t) iRead);

      }

      return str;

   }


} // namespace node_windows_test
