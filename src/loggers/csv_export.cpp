// Placeholder until this code lands.
