#include "veru/handler/topic.h"
#include "veru/handler/handler_context.h"


topic::topic(const ::atom & atom) :
   m_atom(atom)
{

   m_id = atom;

}


topic::~topic() = default;


void topic::set_modified()
{

   m_lChangeCount++;

}


bool topic::is_up_to_date(const ::handler_context * phandlercontext) const
{

   if (::is_null(phandlercontext) || phandlercontext->m_lChangeCount == 0)
   {

      return false;

   }

   return phandlercontext->m_lChangeCount == m_lChangeCount;

}


::extended_topic * topic::get_extended_topic()
{

   return nullptr;

}


const ::extended_topic * topic::get_extended_topic() const
{

   return nullptr;

}
