#include "veru/xml/edit_log.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/xml/document.h"
#include "veru/xml/edit_item.h"


namespace xml
{


   edit_log::edit_log(::xml::document * pdocument) :
      m_pdocument(pdocument)
   {

      // The department registers the entry once per process, and a system made after it has
      // none: a log registers it in the system of the moment.
      auto pfactory = factory_map();

      if (pfactory && !pfactory->has_factory_item(::factory::key_of < ::xml::edit_item >()))
      {

         pfactory->add_factory_item < ::xml::edit_item, ::xml::edit_item >();

      }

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

      ::pointer < ::xml::edit_item > pedititem;

      // Without a factory map (no system yet) the item is made here.
      if (auto pfactory = factory_map())
      {

         ::factory::__øconstruct(this, pfactory, pedititem);

      }
      else
      {

         pedititem = ::pointer < ::xml::edit_item >::initialize_new(this, new ::xml::edit_item());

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

      pedititem->m_iaPath = iaPath;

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
