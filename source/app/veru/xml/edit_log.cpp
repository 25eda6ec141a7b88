#include "veru/xml/edit_log.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/xml/document.h"
#include "veru/xml/edit_item.h"


namespace xml
{


   edit_log::edit_log(::xml::document * pdocument) :
      m_pdocument(pdocument)
   {

   }


   edit_log::~edit_log()
   {

   }


   void edit_log::record_name_edit(::pointer < ::xml::node > pnode)
   {

      record_edit(pnode, e_edit_name);

   }


   void edit_log::record_value_edit(::pointer < ::xml::node > pnode)
   {

      record_edit(pnode, e_edit_value);

   }


   ::xml::edit_item * edit_log::add_edit_item()
   {

      // Without a factory map (no system yet) the item is made here.
      auto pfactory = factory_map();

      auto pedititem = pfactory ? pfactory->create < ::xml::edit_item >(this) : ::pointer < ::xml::edit_item >::initialize_new(this, new ::xml::edit_item());

      if (!pedititem)
      {

         throw ::exception(::error_failed);

      }

      m_edititema.add(pedititem);

      return pedititem;

   }


   void edit_log::record_edit(::xml::node * pnode, int iKind)
   {

      if (!pnode || pnode->m_pdocument != m_pdocument)
      {

         throw ::exception(::error_bad_argument, "unmatched xml document");

      }

      ::int64_array iaPath;

      pnode->get_index_path(iaPath);

      auto pedititem = add_edit_item();

      pedititem->m_iKind = iKind;

      *pedititem->m_piaPath = iaPath;

      if (iKind == e_edit_name)
      {

         pedititem->m_strName = pnode->m_strName;

      }
      else
      {

         pedititem->m_strValue = pnode->m_strValue;

      }

   }


} // namespace xml
