#include "veru/payload_text/url_part_text.h"

#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_coding.h"


::string url_part_decoded_text(const ::url::url_parts & urlparts)
{

   return ::url::decode(::scoped_string(urlparts.m_rangeRoot.m_begin, urlparts.m_rangeRoot.length()));

}


::scoped_string url_part_text(const ::url::url_parts & urlparts)
{

   return ::scoped_string(urlparts.m_rangeScheme.m_begin, urlparts.m_rangeScheme.length());

}
