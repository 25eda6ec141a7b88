#include "veru/handler/handler_context.h"
#include "veru/handler/topic.h"
#include "veru/handler/topic_source.h"


handler_context::~handler_context() = default;


void handler_context::on_handler_context_hook()
{

}


void handler_context::update_change_count(::topic_source * psource)
{

   if (::is_null(psource))
   {

      return;

   }

   auto ptopic = psource->source_topic();

   if (::is_null(ptopic))
   {

      return;

   }

   m_lChangeCount = ptopic->m_lChangeCount;

}
