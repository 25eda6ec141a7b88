#pragma once

// The heap's locks exist before any heap, so they live in run-time memory behind an opaque type
// (a CRITICAL_SECTION on Windows, a recursive mutex elsewhere). Re-entrant.
struct critical_section;

// Stores a new lock in *pp, or null when the run-time allocation fails.
void new_critical_section(::critical_section ** pp);
void delete_critical_section(::critical_section *& p);

void enter_critical_section(::critical_section * p);
// False at once when another thread holds it.
bool try_enter_critical_section(::critical_section * p);
void leave_critical_section(::critical_section * p);

namespace heap
{

   // Holds a critical section for one scope (the heap cannot use the object model's guards).
   class critical_section_guard
   {
   public:

      explicit critical_section_guard(::critical_section * p) : m_p(p) { enter_critical_section(m_p); }
      ~critical_section_guard() { leave_critical_section(m_p); }

      critical_section_guard(const critical_section_guard &) = delete;
      critical_section_guard & operator=(const critical_section_guard &) = delete;

   private:

      ::critical_section * m_p;

   };

} // namespace heap
