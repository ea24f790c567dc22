#pragma once

// This process's id, for names that no other run in the same folder picks at the same time.
unsigned long process_id();
