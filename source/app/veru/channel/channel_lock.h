#pragma once


struct critical_section;


// The one lock of every channel's handler tables in the process (re-entrant).
::critical_section ** channel_critical_section();
