#include "veru/xml/document.h"

#include "veru/xml/edit_log.h"


namespace xml
{


   document::document()
   {

      m_iKind = e_node_document;

      m_pdocument = this;

   }


   document::~document()
   {

      let_go_of_children();

   }


   void document::create_root()
   {

      if (child_at(m_iRootIndex))
      {

         return;

      }

      m_nodea.add(create_child(e_node_element));

      m_iRootIndex = m_nodea.get_count() - 1;

   }


   void document::set_name(const ::scoped_string & scopedstrName)
   {

      create_root();

      child_at(m_iRootIndex)->set_name(scopedstrName);

   }


} // namespace xml
