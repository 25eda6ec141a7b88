#pragma once


#include "veru/collection/list.h"
#include "veru/object/function.h"


// Procedures in order: taken from the head as a queue, or from the tail as a stack.
class procedure_list :
   public ::list < ::function < void() > >
{
public:


   // False when empty.
   bool pop_head(::function < void() > & procedure)
   {

      if (!this->m_begin)
      {

         return false;

      }

      auto pnode = this->m_begin;

      procedure = pnode->m_element;

      this->unlink(pnode);

      free_node(pnode);

      return true;

   }


   // Raises the text the run loop reports for a broken list.
   void erase_tail()
   {

      auto pnode = this->m_end;

      if (!pnode)
      {

         return;

      }

      if (pnode->m_next)
      {

         throw "this->m_end isn't pointing to the end of list?";

      }

      this->unlink(pnode);

      free_node(pnode);

   }


};
