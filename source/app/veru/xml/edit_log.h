#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/object.h"


namespace xml
{


   class document;
   class edit_item;
   class node;


   // The renames and value changes made through a document's nodes, in order.
   class edit_log :
      virtual public ::object
   {
   public:


      ::xml::document * m_pdocument = nullptr;
      ::pointer_array < ::xml::edit_item > m_edititema;


      // Registers the items' factory entry in the current process factory when it has none.
      explicit edit_log(::xml::document * pdocument = nullptr);
      ~edit_log() override;


      void record_name_edit(::pointer < ::xml::node > pnode);
      void record_value_edit(::pointer < ::xml::node > pnode);
      // The new item, appended only once it exists; without a factory entry "No factory for
      // type : 'xml::edit_item'" is traced and raised.
      ::xml::edit_item * add_edit_item();


   protected:


      void record_edit(::xml::node * pnode, int iKind);


   };


} // namespace xml
