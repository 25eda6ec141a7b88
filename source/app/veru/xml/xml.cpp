#include "veru/xml/xml.h"

#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/string_array/string_array.h"
#include "veru/xml/edit_item.h"
#include "veru/xml/entities.h"
#include "veru/xml/parse_info.h"

#include <mutex>


namespace xml
{


   xml::xml()
   {

      m_pstraEntityName = new ::string_array();

      m_pstraEntityText = new ::string_array();

      const char * ppsz[][2] = { { "lt", "<" }, { "gt", ">" }, { "quot", "\"" }, { "apos", "'" }, { "amp", "&" } };

      for (auto & pair : ppsz)
      {

         m_pstraEntityName->add(::string(pair[0]));

         m_pstraEntityText->add(::string(pair[1]));

      }

   }


   xml::~xml()
   {

      delete m_pstraEntityName;

      delete m_pstraEntityText;

   }


   void xml::start_department()
   {

   }


   void xml::initialize_department()
   {

      if (auto pfactory = factory_map())
      {

         pfactory->add_factory_item < ::xml::edit_item, ::xml::edit_item >();

      }

      m_pentities = ::pointer < ::xml::entities >::adopt(new (std::nothrow) ::xml::entities());

      if (!m_pentities)
      {

         throw ::no_memory();

      }

      m_pentities->add_entity('&', "&amp;");
      m_pentities->add_entity('"', "&quot;");
      m_pentities->add_entity('\'', "&apos;");
      m_pentities->add_entity('<', "&lt;");
      m_pentities->add_entity('>', "&gt;");

      m_pdispoption = ::pointer < ::xml::disp_option >::adopt(new ::xml::disp_option(m_pentities));

      m_pparseinfo = ::pointer < ::xml::parse_info >::adopt(new ::xml::parse_info(m_pentities));

   }


   ::xml::xml * xml::department()
   {

      static ::pointer < ::xml::xml > s_pxml;

      static std::once_flag s_onceflag;

      std::call_once(s_onceflag, []()
      {

         s_pxml = ::pointer < ::xml::xml >::adopt(new ::xml::xml());

         s_pxml->initialize_department();

      });

      return s_pxml;

   }


} // namespace xml
