#include "veru/payload/payload.h"


template < typename ITERATOR >
void string_base < ITERATOR >::assign_payload(const ::payload & payload) requires (sizeof(string_character_t < ITERATOR >) == 1)
{

   *this = payload.get_string();

}


template < typename ITERATOR >
void string_base < ITERATOR >::append_payload(const ::payload & payload) requires (sizeof(string_character_t < ITERATOR >) == 1)
{

   if (payload.m_etype == e_payload_string)
   {

      append(payload.m_str);

      return;

   }

   append(payload.get_string());

}


template void string_base < const char * >::assign_payload(const ::payload & payload);
template void string_base < const char * >::append_payload(const ::payload & payload);
