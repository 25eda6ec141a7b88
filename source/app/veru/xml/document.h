#pragma once


#include "veru/string_array/string_array.h"
#include "veru/xml/node.h"


namespace xml
{


   class edit_log;


   // The root of a parsed text (kind 5); its root index names the root element.
   class document :
      public ::xml::node
   {
   public:


      // Declared in the document type: internal values, and the system literals of external
      // entities (recorded only; nothing is fetched or expanded).
      ::string_array m_straEntityName;
      ::string_array m_straEntityValue;
      ::string_array m_straExternalEntityName;
      ::string_array m_straExternalEntityLiteral;
      ::pointer < ::xml::edit_log > m_peditlog;


      document();
      ~document() override;


      // Renames the root element, created when missing.
      void set_name(const ::scoped_string & scopedstrName) override;

      virtual void create_root();


   };


} // namespace xml
