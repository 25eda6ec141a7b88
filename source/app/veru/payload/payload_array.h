#pragma once


#include "veru/collection/array.h"
#include "veru/payload/payload.h"


// The list value: payloads held by value, in order.
class payload_array :
   public ::array < ::payload, const ::payload &, ::typed::def < ::payload >, ::heap::typed_memory < ::payload, 2 >, 0x2003 >
{
public:


   using base_array_payload = ::array < ::payload, const ::payload &, ::typed::def < ::payload >, ::heap::typed_memory < ::payload, 2 >, 0x2003 >;


   payload_array() = default;
   payload_array(const payload_array & payloada) : ::subparticle(), ::particle(), base_array_payload(payloada) {}
   payload_array(payload_array && payloada) noexcept : base_array_payload(static_cast < base_array_payload && >(payloada)) {}


   payload_array & operator = (const payload_array & payloada) { base_array_payload::operator = (payloada); return *this; }
   payload_array & operator = (payload_array && payloada) noexcept { base_array_payload::operator = (static_cast < base_array_payload && >(payloada)); return *this; }


   // Adding an array to itself appends each element it had before the call once.
   ::collection::count add_all(const payload_array & payloada);

   // Reads a bracketed list at the cursor (the text form's rules), one element per value.
   void parse_json(const char *& pszCursor, const char * pszEnd);

   ::string_array to_string_array() const;

   // Both as texts, ignoring case: an empty array orders after a non-empty one.
   int compare_ci(const payload_array & payloada) const;

   // Element by element with payload::order, then the shorter first.
   int compare(const payload_array & payloada) const;


};
