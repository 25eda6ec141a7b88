#include "veru/user/interaction/veru_interaction.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/write_unique_file.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/trace/trace_statement.h"


namespace veru
{


   namespace user
   {


      void interaction::show_details_file(const ::string & str)
      {

         auto papplication = m_pcontext;

         if (::is_null(papplication))
         {

            trace_warning() << "show_details_file: no application to keep the details file";

            return;

         }

         auto pathFolder = papplication->get_directory_system()->home() / "application" / papplication->m_strAppId / "details";

         try
         {

            auto path = ::write_unique_file(pathFolder, "details", "txt", str);

            if (auto pnode = ::platform::system_node())
            {

               pnode->shell_open(path, "", "");

            }

         }
         catch (const ::exception & exception)
         {

            trace_warning() << "show_details_file: " << exception.m_strMessage;

         }

      }


   } // namespace user


} // namespace veru
