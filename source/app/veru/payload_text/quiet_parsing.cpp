#include "veru/payload_text/quiet_parsing.h"


namespace
{


   thread_local bool t_bQuietParsing = false;


} // namespace


bool is_quiet_parsing()
{

   return t_bQuietParsing;

}


quiet_parsing_scope::quiet_parsing_scope() :
   m_bFormer(t_bQuietParsing)
{

   t_bQuietParsing = true;

}


quiet_parsing_scope::~quiet_parsing_scope()
{

   t_bQuietParsing = m_bFormer;

}
