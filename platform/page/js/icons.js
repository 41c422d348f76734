const outlines = {
    projects: 'M4 4h7v7H4zM13 4h7v7h-7zM4 13h7v7H4zM13 13h7v7h-7z',
    workUnits: 'M12 3l8 4.5v9L12 21l-8-4.5v-9zM4 7.5l8 4.5 8-4.5M12 12v9',
    links: 'M9.5 14.5l5-5M11 7l1.5-1.5a4.2 4.2 0 0 1 6 6L17 13M13 17l-1.5 1.5a4.2 4.2 0 0 1-6-6L7 11',
    files: 'M3 5h6l2 3h10v11H3z',
    templates: 'M4 4h16v16H4zM4 9h16M10 9v11',
    issues: 'M4 4h16v13h-9l-4 4v-4H4zM12 7.5V11M12 13.8v.1',
    settings: 'M4 7h9M19 7h1M4 17h1M11 17h9M16 4.5v5M8 14.5v5',
    transfers: 'M8 19V5M4 9l4-4 4 4M16 5v14M12 15l4 4 4-4',
    refresh: 'M19.5 13a7.6 7.6 0 1 1-1.7-5.8L20 9.5M20 4.5v5h-5',
    collapse: 'M12 6l-6 6 6 6M18 6l-6 6 6 6',
    expand: 'M12 6l6 6-6 6M6 6l6 6-6 6',
    logout: 'M10 4H5v16h5M10 12h10M16 8l4 4-4 4',
};

export function icon(name) {
    const create = element => document.createElementNS('http://www.w3.org/2000/svg', element);
    const svg = create('svg');
    svg.setAttribute('viewBox', '0 0 24 24');
    svg.appendChild(create('path')).setAttribute('d', outlines[name]);
    return svg;
}
